// How a module's C interface names its functions: NUMORA_EXPORT(f) declares
// f, and in the WebAssembly build exports it under its own name, so that the
// list of a module's exports is its header and nothing else. Natively it is
// the plain name, for the module's native reference.
#pragma once

#if defined(__wasm__)
#define NUMORA_EXPORT(name) __attribute__((export_name(#name))) name
#else
#define NUMORA_EXPORT(name) name
#endif

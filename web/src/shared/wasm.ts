// Starting a module built by clang for wasm32-wasi as a reactor: both the
// experiment's core and the answer's engine are loaded this way.

const ENOSYS = 52;
// The modules write nowhere; their few WASI imports answer "not supported".
const wasiStubs = {
  wasi_snapshot_preview1: {
    fd_write: () => ENOSYS,
    fd_seek: () => ENOSYS,
    fd_close: () => ENOSYS,
  },
};

// Instantiates the module with the page's own functions it imports (module
// "env"), runs its static constructors, and returns its exports as the
// caller's typed view.
// The module comes as its bytes or compiled (a module compiled once can
// start in every worker it is posted to).
export async function startReactor<T extends { _initialize(): void }>(
  module: BufferSource | WebAssembly.Module,
  env: Record<string, (...args: number[]) => number> = {},
): Promise<T> {
  const imports = { ...wasiStubs, env };
  const instance =
    module instanceof WebAssembly.Module
      ? await WebAssembly.instantiate(module, imports)
      : (await WebAssembly.instantiate(module, imports)).instance;
  const exports = instance.exports as unknown as T;
  exports._initialize();
  return exports;
}

// A module's bytes from its URL: fetched from the site, or read out of the
// data: URL numora.html carries it in, since a page from file:// fetches
// nothing.
export async function moduleBytes(url: string): Promise<ArrayBuffer> {
  const inline = /^data:[^,]*;base64,/.exec(url);
  if (!inline) return (await fetch(url)).arrayBuffer();
  const text = atob(url.slice(inline[0].length));
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes.buffer;
}

// A module fetched (or read out of its data: URL) and compiled, once for
// the page and every worker it hands the module to. From the site it is
// compiled as its bytes arrive, off the page's thread, so that a page busy
// building itself does not hold the compilation up.
export async function compiledModule(url: string): Promise<WebAssembly.Module> {
  if (!url.startsWith('data:') && 'compileStreaming' in WebAssembly) {
    try {
      return await WebAssembly.compileStreaming(fetch(url));
    } catch {
      // A server that does not call it application/wasm: compiled from its bytes below.
    }
  }
  return WebAssembly.compile(await moduleBytes(url));
}

// Whether this browser runs 128-bit SIMD: a module of one function that
// splats a byte into a vector and counts its bits (the last opcodes the
// proposal added, so a browser with an earlier draft of it says no too).
export const hasSimd128: boolean = WebAssembly.validate(
  new Uint8Array([
    0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11,
  ]),
);

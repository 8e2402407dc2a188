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

// Instantiates the module and runs its static constructors; returns its
// exports as the caller's typed view.
export async function startReactor<T extends { _initialize(): void }>(bytes: BufferSource): Promise<T> {
  const { instance } = await WebAssembly.instantiate(bytes, wasiStubs);
  const exports = instance.exports as unknown as T;
  exports._initialize();
  return exports;
}

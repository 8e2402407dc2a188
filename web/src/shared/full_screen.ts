// The browser's full screen for the whole page, with the prefixed calls of
// Safari before 16.4 where the standard ones are missing.
export function fullScreenCalls() {
  const doc = document as Document & {
    webkitFullscreenElement?: Element;
    webkitExitFullscreen?: () => void;
    webkitFullscreenEnabled?: boolean;
  };
  const root = document.documentElement as HTMLElement & { webkitRequestFullscreen?: () => void };
  return {
    enabled: document.fullscreenEnabled || doc.webkitFullscreenEnabled === true,
    on: () => document.fullscreenElement ?? doc.webkitFullscreenElement ?? null,
    enter: () =>
      root.requestFullscreen ? void root.requestFullscreen().catch(() => {}) : root.webkitRequestFullscreen?.(),
    leave: () =>
      document.exitFullscreen ? void document.exitFullscreen().catch(() => {}) : doc.webkitExitFullscreen?.(),
  };
}

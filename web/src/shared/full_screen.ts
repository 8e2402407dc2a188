// The browser's full screen for the whole page, with the prefixed calls of
// Safari before 16.4 where the standard ones are missing.
export function fullScreenCalls() {
  // The standard calls typed as what they are: missing on older Safari.
  const doc = document as Omit<Document, 'exitFullscreen'> & {
    exitFullscreen?: Document['exitFullscreen'];
    webkitFullscreenElement?: Element;
    webkitExitFullscreen?: () => void;
    webkitFullscreenEnabled?: boolean;
  };
  const root = document.documentElement as Omit<HTMLElement, 'requestFullscreen'> & {
    requestFullscreen?: HTMLElement['requestFullscreen'];
    webkitRequestFullscreen?: () => void;
  };
  return {
    enabled: document.fullscreenEnabled || doc.webkitFullscreenEnabled === true,
    on: () => document.fullscreenElement ?? doc.webkitFullscreenElement ?? null,
    enter: () =>
      root.requestFullscreen ? void root.requestFullscreen().catch(() => {}) : root.webkitRequestFullscreen?.(),
    leave: () => (doc.exitFullscreen ? void doc.exitFullscreen().catch(() => {}) : doc.webkitExitFullscreen?.()),
  };
}

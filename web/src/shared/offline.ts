// Every page of the site registers the service worker, so that a teacher who
// bookmarks any one of them has the whole site offline after one visit.
// numora.html, opened from a file, has nothing to register.
export function keepOffline(): void {
  if (__SINGLE_FILE__ || !('serviceWorker' in navigator) || !location.protocol.startsWith('http')) return;
  window.addEventListener('load', () => {
    void navigator.serviceWorker.register('./sw.js').catch(() => {});
  });
}

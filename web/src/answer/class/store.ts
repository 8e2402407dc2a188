// The class table's place in the browser's storage: its text, a damaged
// text kept aside until the teacher has seen it, this tab's name, and the
// texts other tabs write. Says whether each write was kept; decides nothing.
const storageKey = 'numora-answer-class-results';
// A damaged store's text, kept until the teacher has closed the message about it.
const damagedKey = 'numora-answer-class-results-damaged';
// This tab's name, kept over a reload so that the tab finds its own count
// being typed again.
const tabKey = 'numora-answer-class-tab';

export interface ClassStore {
  tab: string;
  // The name this tab had before a reload, if any.
  earlierTab: string | null;
  // The kept text; null when there is none or the storage refuses to be read.
  read(): string | null;
  // Whether the text was kept.
  write(text: string): boolean;
  damaged(): string | null;
  // Whether the damaged text was kept aside.
  keepDamaged(text: string): boolean;
  dropDamaged(): void;
  // Hears every text another tab keeps (null when it removed the table).
  onOtherTab(listener: (text: string | null) => void): void;
}

function get(storage: () => Storage, key: string): string | null {
  try {
    return storage().getItem(key);
  } catch {
    return null;
  }
}
function set(storage: () => Storage, key: string, text: string): boolean {
  try {
    storage().setItem(key, text);
    return true;
  } catch {
    return false;
  }
}

export function classStore(): ClassStore {
  const earlierTab = get(() => sessionStorage, tabKey);
  // A new name on every load: a duplicated tab starts with a copy of this
  // tab's session storage, and two tabs must never share a name.
  const tab = `${Date.now().toString(36)}${Math.random().toString(36).slice(2, 10)}`;
  set(() => sessionStorage, tabKey, tab);
  return {
    tab,
    earlierTab,
    read: () => get(() => localStorage, storageKey),
    write: (text) => set(() => localStorage, storageKey, text),
    damaged: () => get(() => localStorage, damagedKey),
    keepDamaged: (text) => set(() => localStorage, damagedKey, text),
    dropDamaged() {
      try {
        localStorage.removeItem(damagedKey);
      } catch {
        // nothing was kept
      }
    },
    onOtherTab(listener) {
      // Each write of another tab arrives as its own event with its own
      // text: every one is merged, not only the last.
      window.addEventListener('storage', (event) => {
        if (event.key === storageKey) listener(event.newValue);
        else if (event.key === null) listener(null);
      });
    },
  };
}

// The class table's buttons, and its undo and redo from the keyboard.
import { el } from '../../shared/dom';

export const button = (id: string, text: string, shortcut?: string) =>
  el('button', { type: 'button', id, ...(shortcut ? { 'aria-keyshortcuts': shortcut } : {}) }, text);

// Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) from anywhere on the page but another
// panel's box, whose own undo is the browser's, and never under a dialog.
export function undoKeys(panel: HTMLElement, undo: () => void, redo: () => void): void {
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey || document.querySelector('dialog[open]')) return;
    const target = event.target as Element;
    if (target instanceof HTMLInputElement && !panel.contains(target)) return;
    const key = event.key.toLowerCase();
    if (key === 'z' && !event.shiftKey) undo();
    else if (key === 'y' || (key === 'z' && event.shiftKey)) redo();
    else return;
    event.preventDefault();
  });
}

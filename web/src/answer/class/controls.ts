// The class table's buttons, and its undo and redo from the keyboard.
import { el } from '../../shared/dom';
import { tr } from '../../shared/texts';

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

// The row of the class table's buttons, in the order the teacher meets them.
export function classControls() {
  const addRow = button('class-add', tr('Add a row'));
  const open = el('label', { class: 'button', id: 'class-open-label' }, tr('Open class results'));
  const file = el('input', {
    type: 'file',
    id: 'class-open',
    accept: '.csv,.tsv,.txt,text/csv,text/plain',
  });
  open.append(file);
  const save = button('class-save', tr('Save class results'));
  const takeRuns = button('class-take-runs', tr("Take in this device's runs"));
  const newClass = button('class-new', tr('New class'));
  const undo = button('class-undo', tr('Undo'), 'Control+Z');
  const redo = button('class-redo', tr('Redo'), 'Control+Y');
  const controls = el('div', { class: 'class-controls' });
  controls.append(newClass, addRow, open, save, takeRuns, undo, redo);
  return { controls, addRow, file, save, takeRuns, newClass, undo, redo };
}

// Undo and redo from their buttons and from the keyboard.
export function undoButtons(
  panel: HTMLElement,
  undoButton: HTMLButtonElement,
  redoButton: HTMLButtonElement,
  undo: () => void,
  redo: () => void,
): void {
  undoButton.addEventListener('click', undo);
  redoButton.addEventListener('click', redo);
  undoKeys(panel, undo, redo);
}

// The browser's question before the page is left while unsaved() holds.
export function askBeforeLeaving(unsaved: () => boolean): void {
  window.addEventListener('beforeunload', (event) => {
    if (!unsaved()) return;
    event.preventDefault();
    // Older browsers ask only when this is set, deprecated or not.
    // eslint-disable-next-line @typescript-eslint/no-deprecated
    event.returnValue = '';
  });
}

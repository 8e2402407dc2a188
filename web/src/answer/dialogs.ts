// The answer page's questions: a native modal <dialog>, so that Tab, Enter,
// Escape and a finger work as the browser makes them, and nothing behind it
// can change while it is open.
import { el } from '../shared/dom';
import { tr } from '../shared/texts';

export interface Choice<T> {
  text: string;
  answer: () => T;
  first?: boolean; // has the focus when the dialog opens
}

let dialogs = 0;

// Shows parts with a button for each choice and one to cancel; resolves to the
// chosen choice's answer, or null when cancelled (the button or Escape).
// parts[0] names the dialog for a screen reader. ready, when given, gets the
// choices' buttons before the dialog opens (to enable or disable them).
export function modal<T>(
  className: string,
  parts: HTMLElement[],
  choices: Choice<T>[],
  ready?: (buttons: HTMLButtonElement[]) => void,
): Promise<T | null> {
  const dialog = el('dialog', { class: `modal ${className}` });
  const name = parts[0];
  name.id ||= `modal-${++dialogs}`;
  dialog.setAttribute('aria-labelledby', name.id);
  const row = el('div', { class: 'modal-buttons' });
  let result: T | null = null;
  const buttons = choices.map((c) => {
    const b = el('button', { type: 'button' }, c.text);
    if (c.first) b.autofocus = true;
    b.addEventListener('click', () => {
      result = c.answer();
      dialog.close();
    });
    return b;
  });
  const cancel = el('button', { type: 'button' }, tr('Cancel'));
  cancel.addEventListener('click', () => dialog.close());
  row.append(...buttons, cancel);
  dialog.append(...parts, row);
  ready?.(buttons);
  document.body.append(dialog);
  return new Promise((resolve) => {
    // Escape closes the dialog without a choice, as the Cancel button does.
    dialog.addEventListener(
      'close',
      () => {
        dialog.remove();
        resolve(result);
      },
      { once: true },
    );
    dialog.showModal();
  });
}

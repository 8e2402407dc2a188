// The modal boxes: the input box of the entry and the quit question, as
// <dialog>s named by their caption. Enter confirms and Escape cancels, as on
// the desktop, except while an input method is composing (「５」「１０」),
// where the keys belong to the composition.
import type { Question } from './core';

let serial = 0;

function composing(e: KeyboardEvent): boolean {
  return e.isComposing || e.keyCode === 229;
}

function openDialog(
  caption: string,
  build: (body: HTMLElement, close: () => void) => void,
  onEscape: () => void,
): HTMLDialogElement {
  const id = `dialog-${++serial}`;
  const dialog = document.createElement('dialog');
  dialog.setAttribute('aria-labelledby', `${id}-caption`);
  const title = document.createElement('h2');
  title.className = 'caption';
  title.id = `${id}-caption`;
  title.textContent = caption;
  const body = document.createElement('div');
  body.className = 'body';
  dialog.append(title, body);
  const close = () => {
    dialog.close();
    dialog.remove();
  };
  build(body, close);
  dialog.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape') return;
    e.preventDefault();
    if (!composing(e)) onEscape();
  });
  dialog.addEventListener('cancel', (e) => {
    e.preventDefault();
    onEscape();
  });
  document.body.append(dialog);
  dialog.showModal();
  return dialog;
}

function button(text: string, onClick: () => void): HTMLButtonElement {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = text;
  b.addEventListener('click', onClick);
  return b;
}

// Asks one question. Resolves to the text in the field on OK or Enter, and
// to the empty text on キャンセル or Escape.
export function inputBox(q: Question): Promise<string> {
  return new Promise((resolve) => {
    let done: (text: string) => void = resolve;
    let field!: HTMLInputElement;
    const dialog = openDialog(
      q.title,
      (body, close) => {
        done = (text) => {
          close();
          resolve(text);
        };
        const prompt = document.createElement('p');
        prompt.id = `dialog-${serial}-prompt`;
        prompt.textContent = q.prompt;
        field = document.createElement('input');
        field.type = 'text';
        field.value = q.defaultText;
        field.autocomplete = 'off';
        field.setAttribute('aria-labelledby', prompt.id);
        field.addEventListener('keydown', (e) => {
          if (e.key === 'Enter' && !composing(e)) {
            e.preventDefault();
            done(field.value);
          }
        });
        const row = document.createElement('div');
        row.className = 'buttons';
        row.append(
          button('OK', () => done(field.value)),
          button('キャンセル', () => done('')),
        );
        body.append(prompt, field, row);
      },
      () => done(''),
    );
    dialog.classList.add('input-box');
    field.focus();
    field.select();
  });
}

// The quit question: はい (the default) or いいえ; Escape answers いいえ.
export function quitQuestion(): Promise<boolean> {
  return new Promise((resolve) => {
    let done: (yes: boolean) => void = resolve;
    let yes!: HTMLButtonElement;
    const dialog = openDialog(
      'ヌモラ実験',
      (body, close) => {
        done = (answer) => {
          close();
          resolve(answer);
        };
        const text = document.createElement('p');
        text.textContent = '終了していいですか？';
        const row = document.createElement('div');
        row.className = 'buttons';
        yes = button('はい', () => done(true));
        row.append(
          yes,
          button('いいえ', () => done(false)),
        );
        body.append(text, row);
      },
      () => done(false),
    );
    dialog.classList.add('quit-question');
    yes.focus();
  });
}

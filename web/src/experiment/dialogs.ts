// The modal boxes: the input box of the entry and the quit question, as
// <dialog>s named by their caption. Enter confirms and Escape cancels, as on
// the desktop, except while an input method is composing (「５」「１０」),
// where the keys belong to the composition. Their size follows the form's
// factor (--form-factor, see style.css), so that a class reads them as it
// reads the form around them.
import type { Question } from './core';

let serial = 0;

function composing(e: KeyboardEvent): boolean {
  // Safari reports the key that ends a composition with isComposing false
  // and only the deprecated key code 229 set.
  // eslint-disable-next-line @typescript-eslint/no-deprecated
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

function button(text: string, onClick: () => void, accessKey = ''): HTMLButtonElement {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = text;
  if (accessKey) {
    // 「はい(Y)」 with its key underlined, as the desktop's message box
    // draws it.
    b.append('(');
    const key = document.createElement('u');
    key.textContent = accessKey;
    b.append(key, ')');
    b.setAttribute('aria-keyshortcuts', accessKey);
  }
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
        // A text field that asks for the number keys: an input method's
        // full-width digits still come in as typed.
        field.type = 'text';
        field.inputMode = 'numeric';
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

// The quit question: はい (the default) or いいえ; Escape answers いいえ, and
// the keys Y and N (alone or with Alt) the buttons they mark.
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
        yes = button('はい', () => done(true), 'Y');
        row.append(
          yes,
          button('いいえ', () => done(false), 'N'),
        );
        body.append(text, row);
      },
      () => done(false),
    );
    dialog.classList.add('quit-question');
    dialog.addEventListener('keydown', (e) => {
      if (composing(e) || e.ctrlKey || e.metaKey) return;
      // With Alt a Mac types another character: the key's place tells then.
      const letter = /^[a-z]$/i.test(e.key)
        ? e.key.toUpperCase()
        : ({ KeyY: 'Y', KeyN: 'N' } as Record<string, string>)[e.code];
      if (letter !== 'Y' && letter !== 'N') return;
      e.preventDefault();
      done(letter === 'Y');
    });
    yes.focus();
  });
}

// Each window's focus widget, as the desktop keeps it: the button that has
// (or last had) the focus in that window. A click gives a button the focus
// as on the desktop, also where the browser does not (Safari).
import type { BuiltForm } from './forms';

export class FocusKeeper {
  private readonly focusOf = new Map<BuiltForm, HTMLButtonElement>();

  // forms: the windows, each with its first button in focus order as its
  // focus widget; main: the one whose disabled buttons pass the focus on.
  constructor(
    forms: BuiltForm[],
    private readonly main: BuiltForm,
  ) {
    for (const f of forms) {
      this.focusOf.set(f, f.buttons[0]);
      for (const b of f.buttons) {
        b.addEventListener('focus', () => this.focusOf.set(f, b));
        b.addEventListener('click', () => this.focusOf.set(f, b));
      }
    }
  }

  // Gives the window's focus widget the keyboard focus.
  focus(f: BuiltForm): void {
    this.focusOf.get(f)?.focus();
  }

  // Gives the shown window's focus widget the keyboard focus, unless a box is
  // open, the stage is not shown or the user has moved on to the additions.
  restore(shown: BuiltForm, stage: HTMLElement): void {
    if (document.querySelector('dialog[open]') || !stage.checkVisibility()) return;
    const active = document.activeElement;
    if (active && active !== document.body && !shown.root.contains(active)) return;
    this.focus(shown);
  }

  // The focus widget, disabled, hands the focus on to the next enabled button
  // in focus order at once, as the desktop does at each operation: the
  // operations after it may enable or disable others.
  passOn(disabled: HTMLButtonElement): void {
    if (this.focusOf.get(this.main) !== disabled) return;
    const buttons = this.main.buttons;
    const i = buttons.indexOf(disabled);
    for (let k = 1; k < buttons.length; ++k) {
      const next = buttons[(i + k) % buttons.length];
      if (!next.disabled) {
        this.focusOf.set(this.main, next);
        return;
      }
    }
  }
}

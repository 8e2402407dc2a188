// A finger's room for the form's buttons where the form is drawn small (a
// phone held upright): under each button a transparent pad, as wide as the
// button (44 CSS pixels at least) and reaching 44 CSS pixels on the screen, that presses the
// button. The form looks exactly as designed; only where the button is drawn
// shorter than a finger does its pad reach below it, over the board's top
// edge, which takes no clicks. The pad starts where its button ends and lies
// above the board and its labels.
import type { BuiltForm } from './forms';

export function addTouchPads(form: BuiltForm): void {
  const top = Math.max(...form.layout.controls.map((c) => c.z ?? 0)) + 1;
  for (const button of form.buttons) {
    const pad = document.createElement('div');
    pad.className = 'touch-pad';
    pad.setAttribute('aria-hidden', 'true');
    pad.dataset.for = button.id;
    const s = button.style;
    Object.assign(pad.style, { left: s.left, top: `calc(${s.top} + ${s.height})`, zIndex: String(top) });
    pad.style.setProperty('--drawn', s.height);
    pad.style.setProperty('--drawn-width', s.width);
    // A press on the pad is the button's own: focus as a click gives it, then the click.
    pad.addEventListener('click', () => {
      if (button.disabled || !button.checkVisibility()) return;
      button.focus();
      button.click();
    });
    button.before(pad);
  }
}

// Where the experiment's form and the additions around it go on this
// screen: one factor for the whole form, the bar beside or below it, an open
// panel beside, below or after it.
import type { Extras } from './extras';
import type { BuiltForm } from './forms';

// The form's factor on this screen, where the additions go and the room
// their bar takes, for a form of width × height, and where an open panel
// goes: beside (or below) the form where the form at that factor leaves it
// room, else after the form, reached by scrolling. An open panel never makes
// the form smaller.
export function fit(
  width: number,
  height: number,
  panel: boolean,
  w = window.innerWidth,
  h = window.innerHeight,
): {
  f: number;
  place: 'right' | 'below' | 'after';
  strip: number;
  font: number;
  panelAfter: boolean;
  roomForPanel: boolean;
} {
  // The additions' text: 16 px at least, larger on a projector's tall screen.
  const font = Math.min(28, Math.max(16, h / 45));
  const fill = Math.min(w / width, h / height);
  const wide = w / h >= width / height;
  // Beside the form the bar is as wide as a mode's name (seven characters);
  // below it, two rows of buttons.
  const bar = wide ? 9.5 * font : 3.6 * font;
  const f = wide ? Math.min((w - bar) / width, h / height) : Math.min(w / width, (h - bar) / height);
  if (f < Math.min(fill, 1))
    return { f: Math.min(fill, 1), place: 'after', strip: bar, font, panelAfter: false, roomForPanel: false };
  // What the form leaves beside or below it, and what a panel needs there:
  // the record's table beside, a few of its rows below.
  const room = wide ? w - f * width : h - f * height;
  const fits = room >= (wide ? 22 * font : bar + 8 * font);
  const strip = panel && fits ? room : bar;
  return { f, place: wide ? 'right' : 'below', strip, font, panelAfter: panel && !fits, roomForPanel: fits };
}

// The whole stage, enlarged or reduced by one factor, and the additions
// beside it: to the right where the screen is wider than the form, below it
// where it is taller, each with room for its bar (and its open panel). The
// form is never drawn below its own size to make that room: where it would
// be, it fills the screen as before and the additions lie below it, reached
// by scrolling or Tab. At 482 × 375 the main screen fills the viewport pixel
// for pixel. The dialogs and the ended screen take the same factor.
export function arrange(stage: HTMLElement, shown: BuiltForm, extras: Extras): void {
  const width = shown.root.offsetWidth;
  const height = shown.root.offsetHeight;
  const w = window.innerWidth;
  const h = window.innerHeight;
  const root = document.documentElement;
  // Held upright, where the form leaves room below it, the record fills it
  // from the start; elsewhere it opens on request.
  const closed = fit(width, height, false);
  extras.recordsByDefault(closed.place === 'below' && closed.roomForPanel);
  // Held upright, a phone shows the form much larger when turned sideways: said beside it.
  extras.suggestTurning(closed.place !== 'right' && fit(width, height, false, h, w).f >= 1.2 * closed.f);
  const open = extras.openPanel();
  const { f, place, strip, font, panelAfter } = fit(width, height, open !== null);
  const formWidth = width * f;
  const formHeight = height * f;
  let left: number, top: number;
  const box = extras.root.style;
  let boxLeft: number, boxTop: number;
  if (place === 'right') {
    // Centred where the margins leave the strip its room, else moved left.
    left = Math.max(0, Math.min((w - formWidth) / 2, w - strip - formWidth));
    top = Math.max(0, (h - formHeight) / 2);
    [boxLeft, boxTop] = [left + formWidth, 0];
    Object.assign(box, {
      left: `${boxLeft}px`,
      top: '0px',
      width: `${w - boxLeft}px`,
      height: `${h}px`,
    });
  } else {
    left = Math.max(0, (w - formWidth) / 2);
    top = 0;
    [boxLeft, boxTop] = [0, formHeight];
    Object.assign(box, {
      left: '0px',
      top: `${formHeight}px`,
      width: `${w}px`,
      height: place === 'below' ? `${h - formHeight}px` : '',
    });
  }
  // A panel with no room beside the form: under the whole form, as wide as
  // the screen, the page scrolling to it.
  for (const panel of extras.panels) {
    const after = panelAfter && panel === open;
    Object.assign(panel.style, {
      position: after ? 'absolute' : '',
      left: after ? `${-boxLeft}px` : '',
      top: after ? `${top + formHeight - boxTop}px` : '',
      width: after ? `${w}px` : '',
      boxSizing: after ? 'border-box' : '',
    });
  }
  stage.style.transform = `translate(${left}px, ${top}px) scale(${f})`;
  root.style.setProperty('--form-factor', String(f));
  root.style.setProperty('--extras-font', `${font}px`);
  root.dataset.extras = place;
  root.dataset.panel = panelAfter ? 'after' : '';
}

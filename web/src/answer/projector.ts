// The answer's projector view and full screen: the controls in the page's
// heading. The projector view lays the conclusion, the two expected values,
// why it comes out so and the class's distribution out on one screen, in
// text a fortieth of the screen's height (answer.css, html.projector); the
// board, the map, the race's controls and the class table wait outside it.
// The address ?view=projector opens the page in it.
import { fullScreenCalls } from '../shared/full_screen';
import { el } from '../shared/dom';
import { tr } from '../shared/texts';

// The heading's controls: back (the way back to the experiment), the
// projector view and full screen, in one row that wraps as a whole.
export function projectorControls(back: HTMLElement): HTMLElement {
  const box = el('div', { class: 'view-controls' });
  const view = el('button', { type: 'button', id: 'projector-button', 'aria-pressed': 'false' }, tr('Projector view'));
  const screen = fullScreenCalls();
  const full = el('button', { type: 'button', id: 'answer-fullscreen', 'aria-pressed': 'false' }, tr('Full screen'));
  full.hidden = !screen.enabled;
  box.append(back, view, full);

  const root = document.documentElement;
  const setView = (on: boolean) => {
    root.classList.toggle('projector', on);
    view.setAttribute('aria-pressed', String(on));
  };
  setView(new URLSearchParams(location.search).get('view') === 'projector');
  view.addEventListener('click', () => setView(!root.classList.contains('projector')));
  full.addEventListener('click', () => {
    if (screen.on()) screen.leave();
    else {
      // Full screen on the projector is the projector view.
      setView(true);
      screen.enter();
    }
  });
  for (const type of ['fullscreenchange', 'webkitfullscreenchange']) {
    document.addEventListener(type, () => {
      full.setAttribute('aria-pressed', String(screen.on() !== null));
      full.textContent = screen.on() ? tr('Leave full screen') : tr('Full screen');
    });
  }
  return box;
}

// What the page adds around the experiment's form, outside its area: the way
// to the answer, the mode of the run on now, this device's record of runs,
// a short how-to and full screen. The bar lies beside the form or below it
// (see arrange in main.ts); a panel opens in the same place.
import { el } from '../shared/dom';
import { tr } from '../shared/texts';
import type { RunMode } from './core';
import { fullScreenCalls } from '../shared/full_screen';
import type { AnswerState } from './reveal';
import { loadRunRecords, runRecordsText, saveRunRecords } from '../shared/run_records';
import { must } from '../shared/must';

export interface Extras {
  root: HTMLElement;
  // The panel that is open, if any, and every panel.
  openPanel(): HTMLElement | null;
  panels: HTMLElement[];
  // Opens the record (on) or closes it, until the user opens or closes a
  // panel: from then on the user's choice stands.
  recordsByDefault(on: boolean): void;
  // Says (on) that the screen turned sideways shows the form larger.
  suggestTurning(on: boolean): void;
  // The run the form is set for or running, said outside the form; null: none.
  setRunMode(mode: RunMode | null): void;
  // Shows or hides the way to the answer, as the teacher decided.
  setAnswer(state: AnswerState): void;
  // A line of news about the run (a pause while the page was hidden); '' clears it.
  say(text: string): void;
  addRunRecord(row: string): void;
  // A further button of the bar that opens panel, as the bar's own do, put
  // before the how-to; status, if given, goes in the bar above the buttons.
  addPanel(button: HTMLButtonElement, panel: HTMLElement, status?: HTMLElement): void;
  // Opens panel (one added by addPanel, or the bar's own) as the user's own
  // choice would: recordsByDefault leaves it open from then on.
  open(panel: HTMLElement): void;
}

// The starting points' line, each point's pair of coordinates kept on one line.
function pointsLine(text: string): HTMLElement {
  const line = el('span', { class: 'mode-points' });
  for (const part of text.split(/(\([^)]*\))/))
    if (part) line.append(part.startsWith('(') ? el('span', { class: 'pair' }, part) : part);
  return line;
}

// header: the names of a record's cells, as the core gives them. changed is
// called when a panel opens or closes, so that the page arranges itself anew.
export function buildExtras(header: string[], changed: () => void): Extras {
  const root = el('div', { id: 'extras' });
  const bar = el('nav', { id: 'extras-bar', 'aria-label': tr('Beside the experiment') });
  const mode = el('p', { id: 'running-mode', role: 'status', 'aria-live': 'polite' });
  const news = el('p', { id: 'run-news', role: 'status', 'aria-live': 'polite' });
  const answer = el('a', { id: 'answer-link', class: 'extra', href: '#answer' }, tr('Check the answer'));
  const answerLater = el('p', { id: 'answer-later' });
  answerLater.hidden = true;
  const turn = el('p', { id: 'turn-hint' }, tr('Turn the device sideways for a larger experiment.'));
  turn.hidden = true;
  const recordsButton = el(
    'button',
    { type: 'button', id: 'records-button', class: 'extra', 'aria-expanded': 'false', 'aria-controls': 'records' },
    tr('Record'),
  );
  const howtoButton = el(
    'button',
    { type: 'button', id: 'howto-button', class: 'extra', 'aria-expanded': 'false', 'aria-controls': 'howto' },
    tr('How to use'),
  );
  const screen = fullScreenCalls();
  const fullButton = el(
    'button',
    { type: 'button', id: 'fullscreen-button', class: 'extra', 'aria-pressed': 'false' },
    tr('Full screen'),
  );
  fullButton.hidden = !screen.enabled;
  bar.append(mode, news, answer, answerLater, recordsButton, howtoButton, fullButton, turn);

  // ---- The record of runs.
  const records = el('section', { id: 'records', class: 'extras-panel', 'aria-labelledby': 'records-title' });
  records.hidden = true;
  const table = el('table', { class: 'records-table', 'aria-labelledby': 'records-title' });
  const head = el('tr');
  head.append(el('th', { scope: 'col' }, '#'), ...header.map((h) => el('th', { scope: 'col' }, h)));
  table.append(el('thead'), el('tbody'));
  must(table.tHead, 'the table head').append(head);
  const copy = el('button', { type: 'button', id: 'records-copy' }, tr('Copy as spreadsheet rows'));
  const clear = el('button', { type: 'button', id: 'records-clear' }, tr('Clear the record'));
  const message = el('p', { id: 'records-message', role: 'status', 'aria-live': 'polite' });
  // A table wider than its panel slides sideways in a box of its own, the
  // panel's words and buttons staying where they are, and says so: a
  // tablet shows no scroll bar until the table is touched.
  const slider = el('div', {
    class: 'records-scroll',
    tabindex: '0',
    role: 'region',
    'aria-labelledby': 'records-title',
  });
  slider.append(table);
  const slide = el(
    'p',
    { id: 'records-slide', class: 'records-hint' },
    tr('Slide the table sideways to see its other columns.'),
  );
  slide.hidden = true;
  // Said again whenever the table or its box changes size, and once the
  // page's font is in: a table as wide as its box keeps its size when its
  // text narrows, though it then fits.
  const sayIfWider = () => {
    slide.hidden = slider.scrollWidth <= slider.clientWidth + 1;
  };
  const sideways = new ResizeObserver(sayIfWider);
  sideways.observe(table);
  sideways.observe(slider);
  document.fonts.addEventListener('loadingdone', sayIfWider);
  const buttons = el('div', { class: 'records-buttons' });
  buttons.append(copy, clear);
  records.append(
    el('h2', { id: 'records-title' }, tr('Runs on this device')),
    el(
      'p',
      { class: 'records-hint' },
      tr('Each stopped or finished run is kept here. 「答え合わせ」 takes them into the class table.'),
    ),
    slide,
    slider,
    buttons,
    message,
  );

  let rows = loadRunRecords();
  function draw(): void {
    const body = table.tBodies[0];
    body.replaceChildren(
      ...rows.map((row, i) => {
        const tr_ = el('tr');
        tr_.append(el('th', { scope: 'row' }, String(i + 1)), ...row.split('\t').map((cell) => el('td', {}, cell)));
        return tr_;
      }),
    );
    copy.toggleAttribute('disabled', rows.length === 0);
    clear.toggleAttribute('disabled', rows.length === 0);
  }
  draw();
  // Another tab of the same site (the answer, or a second experiment) keeps
  // the same record.
  window.addEventListener('storage', () => {
    rows = loadRunRecords();
    draw();
  });

  copy.addEventListener('click', () => {
    const text = runRecordsText(header, rows);
    // Only a secure context has a clipboard (not a page served over the
    // school's network by plain http).
    const clipboard = navigator.clipboard as Clipboard | undefined;
    const copied = clipboard?.writeText(text) ?? Promise.reject(new Error('no clipboard'));
    copied.then(
      () => {
        message.textContent = tr('Copied %1 runs.', String(rows.length));
      },
      () => {
        message.textContent = tr('The browser did not allow copying.');
      },
    );
  });
  clear.addEventListener('click', () => {
    if (!confirm(tr('Clear the record of %1 runs on this device?', String(rows.length)))) return;
    rows = [];
    saveRunRecords(header, rows);
    message.textContent = '';
    draw();
  });

  // ---- The how-to.
  const howto = el('section', { id: 'howto', class: 'extras-panel', 'aria-labelledby': 'howto-title' });
  howto.hidden = true;
  const steps = el('ol');
  for (const s of [
    'Press 「２人が動くとき」 or 「１人が動くとき」 and type the starting points of Momotaro and the dog (0 to 10).',
    'Press 「スタート」. The run ends after 180 seconds; 「中止」 stops it earlier.',
    '「ヌモラ回数」 counts how often the two met. Every run that ends is written in 「記録」.',
    '「記録」 copies the runs for a spreadsheet; 「答え合わせ」 compares them with the theory.',
    '「問題へ」 shows the problem.',
  ])
    steps.append(el('li', {}, tr(s)));
  // The rules behind the figures, as the answer states them beside its
  // sentences (engine/answer.h): what the problem's text leaves out.
  const rules = el('ul', { id: 'howto-rules' });
  for (const r of [
    'A step every 0.2 s: 900 steps of each walker in 180 s.',
    'When both move, the dog steps first, then Momotaro.',
    'A step off the board stops at its edge: a coordinate stays between 0 and 10.',
    'After a meeting both go back to their starting points at the next tick, instead of a step.',
  ])
    rules.append(el('li', {}, tr(r)));
  howto.append(
    el('h2', { id: 'howto-title' }, tr('How to use')),
    steps,
    el('h3', { id: 'howto-rules-title' }, tr('The rules behind the figures')),
    rules,
  );

  // ---- Opening and closing.
  const toggles: [HTMLButtonElement, HTMLElement][] = [
    [recordsButton, records],
    [howtoButton, howto],
  ];
  const openOnly = (panel: HTMLElement | null) => {
    for (const [b, p] of toggles) {
      p.hidden = p !== panel;
      b.setAttribute('aria-expanded', String(!p.hidden));
    }
  };
  let chosen = false; // whether the user has opened or closed a panel
  const show = (panel: HTMLElement | null) => {
    openOnly(panel);
    changed();
  };
  const wire = (button: HTMLButtonElement, panel: HTMLElement) =>
    button.addEventListener('click', () => {
      const open = panel.hidden;
      chosen = true;
      show(open ? panel : null);
      // Laid out after the form, the panel just opened is scrolled to.
      if (open && document.documentElement.dataset.panel === 'after') panel.scrollIntoView({ block: 'nearest' });
    });
  for (const [button, panel] of toggles) wire(button, panel);
  fullButton.addEventListener('click', () => (screen.on() ? screen.leave() : screen.enter()));
  for (const type of ['fullscreenchange', 'webkitfullscreenchange']) {
    document.addEventListener(type, () => {
      fullButton.setAttribute('aria-pressed', String(screen.on() !== null));
      fullButton.textContent = screen.on() ? tr('Leave full screen') : tr('Full screen');
    });
  }

  root.append(bar, records, howto);
  return {
    root,
    openPanel: () => toggles.find(([, p]) => !p.hidden)?.[1] ?? null,
    panels: toggles.map(([, p]) => p),
    suggestTurning(on: boolean) {
      turn.hidden = !on;
    },
    recordsByDefault(on: boolean) {
      if (!chosen) openOnly(on ? records : null);
    },
    setRunMode(m: RunMode | null) {
      const key = m ? `${m.state} ${m.name} ${m.momo.join(',')} ${m.dog.join(',')}` : '';
      if (mode.dataset.mode === key) return;
      mode.dataset.mode = key;
      mode.dataset.state = m?.state ?? '';
      // The mode's name whole on a line of its own where the bar is narrow,
      // the starting points under it.
      const where = m
        ? tr('Starting points: Momotaro (%1, %2), the dog (%3, %4).', ...[...m.momo, ...m.dog].map(String))
        : '';
      mode.replaceChildren(
        ...(m
          ? [
              el('span', {}, tr(m.state === 'running' ? 'Running:' : 'Set for:')),
              el('span', { class: 'mode-name' }, m.name),
              pointsLine(where),
            ]
          : []),
      );
    },
    setAnswer(state: AnswerState) {
      answer.hidden = !state.shown;
      answerLater.hidden = state.shown;
      answerLater.textContent = state.shown
        ? ''
        : state.at === null
          ? tr('「答え合わせ」 appears when the teacher shows it.')
          : tr('「答え合わせ」 appears at %1.', state.at);
      changed();
    },
    say(text: string) {
      news.textContent = text;
    },
    addRunRecord(row: string) {
      rows = [...loadRunRecords(), row];
      if (!saveRunRecords(header, rows)) message.textContent = tr('The record could not be kept in this browser.');
      draw();
    },
    addPanel(button: HTMLButtonElement, panel: HTMLElement, status?: HTMLElement) {
      panel.hidden = true;
      button.setAttribute('aria-expanded', 'false');
      button.setAttribute('aria-controls', panel.id);
      bar.insertBefore(button, howtoButton);
      if (status) bar.insertBefore(status, answer);
      root.append(panel);
      toggles.push([button, panel]);
      wire(button, panel);
    },
    open(panel: HTMLElement) {
      chosen = true;
      show(panel);
    },
  };
}

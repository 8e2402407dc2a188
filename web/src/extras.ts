// What the page adds around the experiment's form, outside its area: the way
// to the answer, the mode of the run on now, this device's record of runs,
// a short how-to and full screen. The bar lies beside the form or below it
// (see arrange in main.ts); a panel opens in the same place.
import { el } from './answer/dom';
import { tr } from './answer/texts';
import { loadRunRecords, runRecordsText, saveRunRecords } from './run_records';
import { must } from './must';

export interface Extras {
  root: HTMLElement;
  // The panel that is open, if any.
  openPanel(): HTMLElement | null;
  setRunningMode(mode: string): void;
  addRunRecord(row: string): void;
}

function fullScreenCalls() {
  const doc = document as Document & {
    webkitFullscreenElement?: Element;
    webkitExitFullscreen?: () => void;
    webkitFullscreenEnabled?: boolean;
  };
  const root = document.documentElement as HTMLElement & { webkitRequestFullscreen?: () => void };
  return {
    enabled: document.fullscreenEnabled || doc.webkitFullscreenEnabled === true,
    on: () => document.fullscreenElement ?? doc.webkitFullscreenElement ?? null,
    enter: () =>
      root.requestFullscreen ? void root.requestFullscreen().catch(() => {}) : root.webkitRequestFullscreen?.(),
    leave: () =>
      document.exitFullscreen ? void document.exitFullscreen().catch(() => {}) : doc.webkitExitFullscreen?.(),
  };
}

// header: the names of a record's cells, as the core gives them. changed is
// called when a panel opens or closes, so that the page arranges itself anew.
export function buildExtras(header: string[], changed: () => void): Extras {
  const root = el('div', { id: 'extras' });
  const bar = el('nav', { id: 'extras-bar', 'aria-label': tr('Beside the experiment') });
  const mode = el('p', { id: 'running-mode', role: 'status', 'aria-live': 'polite' });
  const answer = el('a', { id: 'answer-link', class: 'extra', href: '#answer' }, tr('Check the answer'));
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
  bar.append(mode, answer, recordsButton, howtoButton, fullButton);

  // ---- The record of runs.
  const records = el('section', { id: 'records', class: 'extras-panel', 'aria-labelledby': 'records-title' });
  records.hidden = true;
  const table = el('table', { class: 'records-table', 'aria-labelledby': 'records-title' });
  const head = el('tr');
  head.append(el('th', { scope: 'col' }, '#'), ...header.map((h) => el('th', { scope: 'col' }, h)));
  table.append(el('thead'), el('tbody'));
  must(table.tHead, 'the table head').append(head);
  // A record has more cells than a panel is wide: the table scrolls in it.
  const scroller = el('div', { class: 'records-scroll' });
  scroller.append(table);
  const copy = el('button', { type: 'button', id: 'records-copy' }, tr('Copy as spreadsheet rows'));
  const clear = el('button', { type: 'button', id: 'records-clear' }, tr('Clear the record'));
  const message = el('p', { id: 'records-message', role: 'status', 'aria-live': 'polite' });
  const buttons = el('div', { class: 'records-buttons' });
  buttons.append(copy, clear);
  records.append(
    el('h2', { id: 'records-title' }, tr('Runs on this device')),
    el(
      'p',
      { class: 'records-hint' },
      tr('Each stopped or finished run is kept here. 「答え合わせ」 takes them into the class table.'),
    ),
    scroller,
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
    const copied = navigator.clipboard?.writeText(text) ?? Promise.reject(new Error('no clipboard'));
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
  howto.append(el('h2', { id: 'howto-title' }, tr('How to use')), steps);

  // ---- Opening and closing.
  const toggles: [HTMLButtonElement, HTMLElement][] = [
    [recordsButton as HTMLButtonElement, records],
    [howtoButton as HTMLButtonElement, howto],
  ];
  for (const [button, panel] of toggles) {
    button.addEventListener('click', () => {
      const open = panel.hidden;
      for (const [b, p] of toggles) {
        p.hidden = !(open && p === panel);
        b.setAttribute('aria-expanded', String(!p.hidden));
      }
      changed();
    });
  }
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
    setRunningMode(name: string) {
      if (mode.dataset.mode === name) return;
      mode.dataset.mode = name;
      // The mode's name whole on a line of its own where the bar is narrow.
      mode.replaceChildren(...(name ? [el('span', {}, tr('Running:')), el('span', { class: 'mode-name' }, name)] : []));
    },
    addRunRecord(row: string) {
      rows = [...loadRunRecords(), row];
      if (!saveRunRecords(header, rows)) message.textContent = tr('The record could not be kept in this browser.');
      draw();
    },
  };
}

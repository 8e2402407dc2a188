// The teacher's live view of the class on the answer page: the join QR code
// (drawn from the server's modules), the address and the class code; how many
// devices joined, how many handed in each mode and who has not yet; every run
// as it arrives, under its device's name, the stopped runs apart and the
// refused ones with their reasons; the controls. It shows what the server
// says; the class's means come from the engine through onRows.
import { el } from '../shared/dom';
import type { ClassRow } from './engine';
import type { Control, LiveClass, LiveDevice, LiveRun, LiveState } from './live_link';
import { tr } from '../shared/texts';

const svgNs = 'http://www.w3.org/2000/svg';

// The QR code's modules as an SVG picture, with the quiet zone of four
// modules the code needs around it to be read.
export function qrPicture(rows: string[]): SVGSVGElement {
  const n = rows.length + 8;
  const svg = document.createElementNS(svgNs, 'svg');
  svg.setAttribute('viewBox', `0 0 ${n} ${n}`);
  svg.setAttribute('shape-rendering', 'crispEdges');
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', tr('QR code to join the class'));
  let d = '';
  rows.forEach((row, y) => {
    for (let x = 0; x < row.length; ++x) if (row[x] === '1') d += `M${x + 4} ${y + 4}h1v1h-1z`;
  });
  const back = document.createElementNS(svgNs, 'rect');
  Object.entries({ width: String(n), height: String(n), fill: '#fff' }).forEach(([k, v]) => back.setAttribute(k, v));
  const path = document.createElementNS(svgNs, 'path');
  path.setAttribute('d', d);
  path.setAttribute('fill', '#000');
  svg.append(back, path);
  return svg;
}

// The finished runs as rows of the class table: the meetings under their mode.
export const finishedRows = (c: LiveClass): ClassRow[] =>
  c.runs.filter((r) => r.finished).map((r) => (r.mode === 1 ? [r.meetings, null] : [null, r.meetings]));

export interface LiveView {
  show(c: LiveClass): void;
  state(s: LiveState): void;
  // The class's means as the engine gives them, in words.
  means(text: string): void;
}

export function liveView(panel: HTMLElement, modeNames: [string, string], send: (c: Control) => boolean): LiveView {
  const title = el('h2', { id: 'live-title' }, tr('The class, live'));
  const line = el('p', { id: 'live-state', role: 'status' });
  const qr = el('button', { type: 'button', id: 'live-qr', 'aria-pressed': 'false', title: tr('Larger or smaller') });
  const address = el('p', { id: 'live-address', class: 'live-address' });
  const code = el('p', { id: 'live-code', class: 'live-code' });
  const join = el('div', { class: 'live-join' });
  const joinText = el('div', { class: 'live-join-text' });
  joinText.append(el('p', {}, tr('Scan the QR code, or open the address and type the class code.')), address, code);
  join.append(qr, joinText);
  const counts = el('ul', { id: 'live-counts', class: 'live-counts' });
  const meanLine = el('p', { id: 'live-means', class: 'live-means' });
  const pause = el('button', { type: 'button', id: 'live-pause', 'aria-pressed': 'false' });
  const end = el('button', { type: 'button', id: 'live-end' }, tr('End the class'));
  const controls = el('div', { class: 'live-controls' });
  controls.append(pause, end);
  const message = el('p', { id: 'live-message', role: 'alert' });
  const runsTable = el('table', { id: 'live-runs', class: 'class-table live-table' });
  const stoppedTable = el('table', { id: 'live-stopped', class: 'class-table live-table' });
  const refusedList = el('ul', { id: 'live-refused' });
  panel.append(
    title,
    line,
    join,
    counts,
    meanLine,
    controls,
    message,
    el('h3', {}, tr('Finished runs')),
    runsTable,
    el('h3', {}, tr('Stopped runs (not in the figures)')),
    stoppedTable,
    el('h3', {}, tr('Refused runs')),
    refusedList,
  );

  let current: LiveClass | null = null;
  qr.addEventListener('click', () => {
    const big = qr.getAttribute('aria-pressed') !== 'true';
    qr.setAttribute('aria-pressed', String(big));
    qr.classList.toggle('live-qr-large', big);
  });
  pause.addEventListener('click', () => {
    if (current && !send({ type: 'pause', paused: !current.paused })) message.textContent = tr('Not connected.');
  });
  end.addEventListener('click', () => {
    if (!confirm(tr('End the class? Devices can then hand in no more runs.'))) return;
    if (!send({ type: 'end' })) message.textContent = tr('Not connected.');
  });

  // Devices by the order they joined: an anonymous one is shown by its number.
  const label = (c: LiveClass, id: string, name: string) => {
    const i = c.devices.findIndex((d) => d.device === id);
    const given = i >= 0 ? c.devices[i].name : name;
    return given || tr('No name (device %1)', String(i >= 0 ? i + 1 : c.devices.length + 1));
  };
  const removeButton = (text: string, control: Control, question: string) => {
    const b = el('button', { type: 'button', class: 'live-remove' }, text);
    if (control.type === 'remove-device') b.dataset.device = control.device;
    b.addEventListener('click', () => {
      if (confirm(question) && !send(control)) message.textContent = tr('Not connected.');
    });
    return b;
  };
  const head = (table: HTMLTableElement) => {
    const row = el('tr');
    for (const h of ['#', tr('Device'), tr('Mode'), tr('Meetings'), tr('Seconds'), tr('Momotaro'), tr('Dog'), ''])
      row.append(el('th', { scope: 'col' }, h));
    table.replaceChildren(el('thead'), el('tbody'));
    table.tHead?.append(row);
  };
  head(runsTable);
  head(stoppedTable);

  // The runs of table, each device's under its name, devices by the order
  // they joined and runs by the order they were written.
  function fill(table: HTMLTableElement, c: LiveClass, runs: LiveRun[]) {
    const body = table.tBodies[0];
    const rows: HTMLElement[] = [];
    let n = 0;
    // A run's device is known before its run; should one not be, its runs still show.
    const ids = [...new Set([...c.devices.map((d) => d.device), ...runs.map((r) => r.device)])];
    for (const id of ids) {
      const own = runs.filter((r) => r.device === id);
      own.forEach((r, i) => {
        const row = el('tr', { 'data-run': r.runId, 'data-device': id });
        const name = el('th', { scope: 'row', class: 'live-device' }, i === 0 ? label(c, id, r.name) : '');
        const where = (p: [number, number]) => `${p[0]}, ${p[1]}`;
        row.append(
          el('td', {}, String(++n)),
          name,
          el('td', {}, modeNames[r.mode === 1 ? 0 : 1]),
          el('td', { class: 'live-count' }, String(r.meetings)),
          el('td', {}, String(r.seconds)),
          el('td', {}, where(r.momo)),
          el('td', {}, where(r.dog)),
        );
        const cell = el('td');
        cell.append(
          removeButton(tr('Remove'), { type: 'remove-run', runId: r.runId }, tr('Remove this run from the class?')),
        );
        row.append(cell);
        rows.push(row);
      });
    }
    body.replaceChildren(...rows);
  }

  function showCounts(c: LiveClass) {
    const present = c.devices.filter((d) => !d.removed);
    const handedIn = (mode: number) =>
      present.filter((d) => c.runs.some((r) => r.device === d.device && r.finished && r.mode === mode)).length;
    const notYet = present.filter((d) => !c.runs.some((r) => r.device === d.device && r.finished));
    const item = (text: string, id: string) => el('li', { id }, text);
    counts.replaceChildren(
      item(
        tr(
          'Devices joined: %1 (connected now: %2)',
          String(present.length),
          String(present.filter((d) => d.connected).length),
        ),
        'live-joined',
      ),
      item(tr('Handed in 「%1」: %2 devices', modeNames[0], String(handedIn(1))), 'live-both'),
      item(tr('Handed in 「%1」: %2 devices', modeNames[1], String(handedIn(-1))), 'live-one'),
      item(
        notYet.length === 0
          ? tr('Every device has handed in a finished run.')
          : tr(
              'No finished run handed in yet: %1',
              notYet.map((d: LiveDevice) => label(c, d.device, d.name)).join('、'),
            ),
        'live-not-yet',
      ),
    );
    const removable = present.map((d) =>
      removeButton(
        tr('Remove 「%1」', label(c, d.device, d.name)),
        { type: 'remove-device', device: d.device },
        tr('Remove this device and its runs from the class?'),
      ),
    );
    const devices = el('li', { class: 'live-devices' });
    devices.append(...removable);
    if (removable.length) counts.append(devices);
  }

  return {
    show(c: LiveClass) {
      const first = current === null || current.join !== c.join;
      current = c;
      if (first) {
        qr.replaceChildren(
          qrPicture(c.qr.rows),
          el('span', { class: 'live-qr-hint' }, tr('Press the code to show it across the screen')),
        );
        address.textContent = c.join;
        code.textContent = tr('Class code: %1', c.code);
      }
      pause.textContent = c.paused ? tr('Resume the hand-in') : tr('Pause the hand-in');
      pause.setAttribute('aria-pressed', String(c.paused));
      showCounts(c);
      fill(
        runsTable,
        c,
        c.runs.filter((r) => r.finished),
      );
      fill(
        stoppedTable,
        c,
        c.runs.filter((r) => !r.finished),
      );
      refusedList.replaceChildren(
        ...c.refused.map((r) =>
          el('li', { 'data-run': r.runId }, tr('%1: %2', label(c, r.device, r.name), refusalWords(r.reason))),
        ),
      );
      if (c.ended) {
        line.textContent = tr('The class has ended. Its counts are in the class table below.');
        pause.disabled = end.disabled = true;
      }
      panel.dataset.runs = String(c.runs.length);
    },
    state(s: LiveState) {
      panel.dataset.state = s.kind;
      if (current?.ended) return;
      line.textContent =
        s.kind === 'live'
          ? tr('Connected: runs appear here as they are handed in.')
          : s.kind === 'connecting'
            ? tr('Connecting to the class server…')
            : s.kind === 'waiting'
              ? tr('The class server cannot be reached; trying again on its own.')
              : s.reason === 'bad-key'
                ? tr('The class server does not know this teacher key.')
                : tr('The class has ended.');
    },
    means(text: string) {
      meanLine.textContent = text;
    },
  };
}

function refusalWords(reason: string): string {
  if (reason === 'replay')
    return tr('played again, the run gives other results than its record (a count typed in or changed)');
  if (reason === 'trace') return tr('the record of the run is not complete or not in order');
  return tr('not accepted by the server');
}

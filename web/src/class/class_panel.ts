// The experiment page in a class: beside the form, a line that says whether
// the device is in the class and what became of its last run, and a panel
// with the name (optional), the class code for a device that did not come
// from the QR code, and every run handed in with its state. Each run that
// ends goes into the outbox at once and to the server as soon as the line
// allows; 「先生に届きました」 only once the server has written it.
import { el } from '../shared/dom';
import { tr } from '../shared/texts';
import { addToOutbox, classRuns, type HandIn } from './outbox';
import { deviceId, isClassCode, loadJoined, randomId, saveJoined, tokenInAddress } from './membership';
import { StudentLink, type LinkState } from './student_link';
import { closeReasonText, handInText } from './class_texts';

export interface ClassPanel {
  button: HTMLButtonElement;
  status: HTMLElement;
  panel: HTMLElement;
  // A run that has just ended, with its record and trace as the core wrote them.
  handIn(record: string, trace: string): void;
  // Whether the panel should open at once (the page came from a QR code).
  fromQrCode: boolean;
}

// Whether this page is served by a class server with a class open.
export async function classServerHere(): Promise<boolean> {
  if (location.protocol !== 'http:') return false;
  try {
    const r = await fetch('/api/status', { cache: 'no-store' });
    if (!r.ok) return false;
    const s = (await r.json()) as { v?: unknown; open?: unknown };
    return s.v === 1 && s.open === true;
  } catch {
    return false;
  }
}

export function classPanel(header: string[]): ClassPanel {
  const button = el('button', { type: 'button', id: 'class-button', class: 'extra' }, tr('Class'));
  const status = el('p', { id: 'class-status', role: 'status', 'aria-live': 'polite' });
  const panel = el('section', { id: 'class-panel', class: 'extras-panel', 'aria-labelledby': 'class-panel-title' });
  const title = el('h2', { id: 'class-panel-title' }, tr('The class'));
  const joinedLine = el('p', { id: 'class-joined' });

  const nameLabel = el('label', { for: 'class-name' }, tr('Name or attendance number (may be left empty)'));
  const name = el('input', { id: 'class-name', type: 'text', maxlength: '20', autocomplete: 'off' });
  const sendName = el('button', { type: 'button', id: 'class-send-name' }, tr('Send the name'));
  const codeLabel = el('label', { for: 'class-code' }, tr('Class code (6 digits)'));
  const code = el('input', {
    id: 'class-code',
    type: 'text',
    inputmode: 'numeric',
    maxlength: '6',
    autocomplete: 'off',
  });
  const joinButton = el('button', { type: 'button', id: 'class-join' }, tr('Join'));
  const codeRow = el('div', { class: 'class-row' });
  codeRow.append(codeLabel, code, joinButton);
  const nameRow = el('div', { class: 'class-row' });
  nameRow.append(nameLabel, name, sendName);
  const message = el('p', { id: 'class-message', role: 'alert' });

  const table = el('table', { class: 'records-table', id: 'class-runs' });
  const head = el('tr');
  // What became of each run first, where a narrow screen shows it.
  head.append(
    el('th', { scope: 'col' }, '#'),
    el('th', { scope: 'col' }, tr('Handed in')),
    ...header.map((h) => el('th', { scope: 'col' }, h)),
  );
  table.append(el('thead'), el('tbody'));
  table.tHead?.append(head);
  panel.append(title, joinedLine, nameRow, codeRow, message, el('h2', {}, tr('Runs handed in')), table);

  const url = `ws://${location.host}/ws`;
  const fromAddress = tokenInAddress();
  let joined = loadJoined();
  if (fromAddress && joined?.token !== fromAddress) joined = { token: fromAddress, name: '' };
  if (joined) saveJoined(joined);
  name.value = joined?.name ?? '';
  let state: LinkState | null = null;
  let link: StudentLink | null = null;
  let lastRun: HandIn | null = joined ? (classRuns(joined.token).at(-1) ?? null) : null;

  function draw(): void {
    const inClass = state?.kind === 'joined';
    const joinedName = state?.kind === 'joined' ? state.name : '';
    joinedLine.textContent = !state
      ? tr('This device is not in a class. Type the class code your teacher shows.')
      : state.kind === 'joined'
        ? joinedName
          ? tr('This device is in the class as 「%1」.', joinedName)
          : tr('This device is in the class (no name).')
        : state.kind === 'connecting'
          ? tr('Joining the class…')
          : state.kind === 'waiting'
            ? tr('Not connected to the class: trying again on its own. Runs stay on this device until they are sent.')
            : closeReasonText(state.reason);
    codeRow.hidden = joined !== null && state?.kind !== 'closed';
    nameRow.hidden = joined === null;
    const paused = state?.kind === 'joined' && state.paused;
    status.textContent = !state
      ? ''
      : lastRun
        ? handInText(lastRun, paused)
        : inClass
          ? tr('In the class')
          : joinedLine.textContent;
    status.dataset.state = state?.kind ?? '';
    const runs = joined ? classRuns(joined.token) : [];
    table.tBodies[0].replaceChildren(
      ...runs.map((r, i) => {
        const row = el('tr', { 'data-run': r.id, 'data-state': r.state });
        row.append(
          el('th', { scope: 'row' }, String(i + 1)),
          el('td', { class: 'class-run-state' }, handInText(r, paused)),
          ...r.record.split('\t').map((c) => el('td', {}, c)),
        );
        return row;
      }),
    );
  }

  function connect(how: { token: string } | { code: string }): void {
    link = new StudentLink(
      url,
      { ...how, device: deviceId(), name: name.value.trim() },
      {
        state(s) {
          state = s;
          if (s.kind === 'closed' && (s.reason === 'ended' || s.reason === 'bad-token' || s.reason === 'removed')) {
            joined = null;
            saveJoined(null);
          }
          draw();
        },
        welcomed(token, given) {
          joined = { token, name: given };
          saveJoined(joined);
          message.textContent = '';
        },
        settled(run) {
          if (lastRun === null || lastRun.id === run.id) lastRun = run;
          draw();
        },
      },
    );
    link.start();
  }

  joinButton.addEventListener('click', () => {
    const typed = code.value.trim().replace(/[０-９]/g, (d) => String.fromCharCode(d.charCodeAt(0) - 0xfee0));
    if (!isClassCode(typed)) {
      message.textContent = tr('The class code is six digits.');
      return;
    }
    message.textContent = '';
    connect({ code: typed });
  });
  sendName.addEventListener('click', () => {
    if (joined) saveJoined({ ...joined, name: name.value.trim() });
    link?.rename(name.value.trim());
  });

  if (joined) connect({ token: joined.token });
  draw();
  return {
    button,
    status,
    panel,
    fromQrCode: fromAddress !== null,
    handIn(record: string, trace: string) {
      if (!joined) return;
      const run = { id: randomId(), classToken: joined.token, record, trace };
      if (!addToOutbox(run)) message.textContent = tr('This browser could not keep the run; keep this page open.');
      lastRun = { ...run, state: 'waiting' };
      draw();
      link?.pump();
    },
  };
}

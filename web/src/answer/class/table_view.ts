// The class table on the page: a row of two boxes per run, brought up to the
// model's rows in place, and the keys of a spreadsheet. Tab moves across and
// on to the next row, Enter confirms and moves down (past the last row, to a
// new one), the arrows move up and down; the row's 「×」 is for the mouse and
// the finger and stays out of the Tab path, and Ctrl+Delete removes the row
// from the keyboard (undo brings it back).
import { el } from '../../shared/dom';
import type { ClassRow } from '../engine';
import { tr } from '../../shared/texts';
import { must } from '../../shared/must';
import type { Draft, Lane } from './rows';

export interface TableEvents {
  // A box's text confirmed (Tab, Enter, leaving the box): false when it was refused.
  typed(id: string, lane: Lane, text: string): boolean;
  // A box's text changed and not yet confirmed.
  drafting(id: string, lane: Lane, text: string): void;
  remove(id: string, index: number): void;
  // Enter in the last row: true when a row was added below it.
  addBelow(): boolean;
}

export interface TableView {
  table: HTMLTableElement;
  draw(rows: ClassRow[], ids: string[], draft: Draft | null): void;
  focus(index: number, lane: Lane): void;
  box(index: number, lane: Lane): HTMLInputElement | null;
}

const shown = (v: number | null) => (v === null ? '' : String(v));

export function tableView(headers: [string, string], events: TableEvents): TableView {
  const table = el('table', { class: 'class-table', 'aria-labelledby': 'class-title' });
  const head = el('tr');
  head.append(
    el('th', { scope: 'col' }, '#'),
    el('th', { scope: 'col' }, headers[0]),
    el('th', { scope: 'col' }, headers[1]),
    el('th'),
  );
  table.append(el('thead'), el('tbody'));
  must(table.tHead, 'the table head').append(head);
  const body = table.tBodies[0];

  const box = (index: number, lane: Lane) =>
    body.querySelector<HTMLInputElement>(`input[data-row="${index}"][data-lane="${lane}"]`);
  const focus = (index: number, lane: Lane) => {
    const b = box(index, lane);
    b?.focus();
    b?.select();
  };
  // The row a box or button is in now: rows move up when one above goes.
  const placeOf = (e: HTMLElement) => {
    const row = must(e.closest('tr'), 'a row');
    return { id: must(row.dataset.id, 'the row identity'), index: row.sectionRowIndex };
  };

  function keys(input: HTMLInputElement, lane: Lane, event: KeyboardEvent) {
    if (event.isComposing) return; // Enter ends an input method's conversion, not the cell
    const { id, index } = placeOf(input);
    const confirm = () => events.typed(id, lane, input.value);
    if (event.key === 'Enter' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      if (!confirm()) return; // a refused count stays to be typed again
      const next = index + (event.shiftKey ? -1 : 1);
      if (next >= 0 && box(next, lane)) focus(next, lane);
      else if (!event.shiftKey && events.addBelow()) focus(next, lane);
    } else if ((event.key === 'ArrowDown' || event.key === 'ArrowUp') && !event.altKey) {
      const next = index + (event.key === 'ArrowDown' ? 1 : -1);
      if (!box(next, lane)) return;
      event.preventDefault();
      if (confirm()) focus(next, lane);
    } else if (event.key === 'Delete' && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      events.remove(id, index);
      focus(Math.min(index, body.rows.length - 1), lane);
    }
  }

  function makeRow(r: number) {
    const row = el('tr');
    row.append(el('th', { scope: 'row' }));
    for (const lane of [0, 1] as const) {
      const cell = el('td');
      const input = el('input', {
        type: 'text',
        inputmode: 'numeric',
        enterkeyhint: 'next',
        'data-row': String(r),
        'data-lane': String(lane),
        'aria-keyshortcuts': 'Control+Delete',
      });
      input.addEventListener('change', () => events.typed(placeOf(input).id, lane, input.value));
      // A count being typed is kept at once: a reload before Tab loses nothing.
      input.addEventListener('input', () => events.drafting(placeOf(input).id, lane, input.value));
      input.addEventListener('keydown', (event) => keys(input, lane, event));
      cell.append(input);
      row.append(cell);
    }
    const remove = el('button', { type: 'button', class: 'class-remove', tabindex: '-1' }, '×');
    remove.addEventListener('click', () => {
      const { id, index } = placeOf(remove);
      events.remove(id, index);
    });
    const last = el('td');
    last.append(remove);
    row.append(last);
    return row;
  }

  // The table is brought up to the rows in place, never rebuilt: a rebuild
  // would take the focus from the box that Tab has just moved to, and what
  // is typed next would be lost.
  function draw(rows: ClassRow[], ids: string[], draft: Draft | null) {
    while (body.rows.length > rows.length) must(body.lastElementChild, 'a row').remove();
    while (body.rows.length < rows.length) body.append(makeRow(body.rows.length));
    rows.forEach((cells, r) => {
      const row = body.rows[r];
      row.dataset.id = ids[r];
      row.cells[0].textContent = String(r + 1);
      const remove = must(row.querySelector('button'), 'the remove button');
      remove.setAttribute('aria-label', `${tr('Remove the row')} ${r + 1}`);
      for (const lane of [0, 1] as const) {
        const input = must(box(r, lane), `lane ${lane}`);
        input.setAttribute('aria-label', `${r + 1}: ${headers[lane]}`);
        const typing = draft !== null && draft.id === ids[r] && draft.lane === lane;
        const want = typing ? draft.text : shown(cells[lane]);
        // The box being typed in keeps what is in it, unless it belongs to another row now.
        if (input.value !== want && !(typing && document.activeElement === input)) input.value = want;
      }
    });
  }

  return { table, draw, focus, box };
}

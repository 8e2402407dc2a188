// The class's own results on the answer page: typed, pasted from a
// spreadsheet or opened from a file, and saved as the lab's own file. Every
// rule of reading (cells, columns, delimiters, quotes, limits) is the
// statistics core's, shared with the lab; this file only turns bytes into
// text, keeps the rows and draws them.
//
// The core runs here on the page's own thread, not in the figures' worker:
// a typed cell must be read before the box shows it again, and even the
// largest file the core accepts is read in milliseconds.
import { chooseCountColumns } from './column_chooser';
import { modal } from './dialogs';
import { el } from './dom';
import type { AnswerEngine, ClassRow, ClassTable } from './engine';
import { tr } from './texts';

const storageKey = 'numora-answer-class-results';

// The text of a class file: UTF-8 with or without a byte-order mark, UTF-16
// with one (a spreadsheet's "Unicode text"), else Shift_JIS as Excel on a
// Japanese Windows writes it. Nothing when it is none of these.
export function decodeClassBytes(bytes: Uint8Array): string | null {
  const marked =
    bytes[0] === 0xff && bytes[1] === 0xfe ? 'utf-16le' : bytes[0] === 0xfe && bytes[1] === 0xff ? 'utf-16be' : null;
  for (const encoding of marked ? [marked] : ['utf-8', 'shift_jis']) {
    try {
      return new TextDecoder(encoding, { fatal: true }).decode(bytes);
    } catch {
      // not this encoding
    }
  }
  return null;
}

export function classResults(panel: HTMLElement, engine: AnswerEngine) {
  const limits = engine.classLimits();
  const same = (a: ClassRow[], b: ClassRow[]) => JSON.stringify(a) === JSON.stringify(b);
  const isCount = (v: unknown) =>
    v === null || (Number.isInteger(v) && (v as number) >= 0 && (v as number) <= limits.maxCount);
  const areRows = (v: unknown): v is ClassRow[] =>
    Array.isArray(v) &&
    v.length <= limits.maxRows &&
    v.every((r) => Array.isArray(r) && r.length === 2 && r.every(isCount));

  // The rows, and the rows as last saved or opened: unsaved while they differ.
  let rows: ClassRow[] = [];
  let saved: ClassRow[] = [];
  try {
    const kept = JSON.parse(localStorage.getItem(storageKey) ?? 'null');
    if (kept && areRows(kept.rows) && areRows(kept.saved)) ({ rows, saved } = kept);
  } catch {
    // storage refused or spoilt: start empty
  }
  const unsaved = () => !same(rows, saved);
  // Whether opening a file would lose typed counts: rows with a count that
  // differ from those last saved or opened (empty rows hold nothing).
  const counted = (rs: ClassRow[]) => rs.filter(([b, o]) => b !== null || o !== null);
  const atStake = () => counted(rows).length > 0 && !same(counted(rows), counted(saved));

  panel.append(el('h2', { id: 'class-title' }, tr("The class's results")));
  panel.append(
    el('p', { class: 'class-hint' }, tr("Type the meeting counts (ヌモラ回数) of the class's runs, one run per row.")),
  );
  const table = el('table', { class: 'class-table', 'aria-labelledby': 'class-title' });
  const head = el('tr');
  head.append(
    el('th', { scope: 'col' }, '#'),
    el('th', { scope: 'col' }, limits.headers[0]),
    el('th', { scope: 'col' }, limits.headers[1]),
    el('th'),
  );
  table.append(el('thead'), el('tbody'));
  table.tHead!.append(head);
  const body = table.tBodies[0];
  const mean = el('p', { class: 'class-mean', id: 'class-mean' });
  const message = el('p', { class: 'class-message', id: 'class-message', role: 'status', 'aria-live': 'polite' });

  const addRow = el('button', { type: 'button', id: 'class-add' }, tr('Add a row'));
  const open = el('label', { class: 'button', id: 'class-open-label' }, tr('Open class results'));
  const file = el('input', {
    type: 'file',
    id: 'class-open',
    accept: '.csv,.tsv,.txt,text/csv,text/plain',
  }) as HTMLInputElement;
  open.append(file);
  const save = el('button', { type: 'button', id: 'class-save' }, tr('Save class results'));
  const controls = el('div', { class: 'class-controls' });
  controls.append(addRow, open, save);
  panel.append(controls, table, mean, message);

  const tell = (text: string) => {
    message.textContent = text;
  };

  // Keeps the rows in the browser, so a closed tab or a reload loses nothing.
  function keep() {
    try {
      localStorage.setItem(storageKey, JSON.stringify({ rows, saved }));
    } catch {
      tell(tr('%1 could not be written.', 'localStorage'));
    }
  }

  const shown = (v: number | null) => (v === null ? '' : String(v));
  function meanOf(lane: 0 | 1) {
    const counts = rows.map((r) => r[lane]).filter((v): v is number => v !== null);
    return counts.length ? (counts.reduce((a, b) => a + b, 0) / counts.length).toFixed(2) : '–';
  }

  // Row r of the table, its handlers reading the rows when they fire.
  function makeRow(r: number) {
    const tr_ = el('tr');
    tr_.append(el('th', { scope: 'row' }, String(r + 1)));
    for (const lane of [0, 1] as const) {
      const cell = el('td');
      const input = el('input', {
        type: 'text',
        inputmode: 'numeric',
        'data-row': String(r),
        'data-lane': String(lane),
        'aria-label': `${r + 1}: ${limits.headers[lane]}`,
      }) as HTMLInputElement;
      input.addEventListener('change', () => typed(input, r, lane));
      cell.append(input);
      tr_.append(cell);
    }
    const remove = el(
      'button',
      { type: 'button', class: 'class-remove', 'aria-label': `${tr('Remove the row')} ${r + 1}` },
      '×',
    );
    remove.addEventListener('click', () => change(rows.filter((_, i) => i !== r)));
    const last = el('td');
    last.append(remove);
    tr_.append(last);
    return tr_;
  }

  // The table is brought up to the rows in place, never rebuilt: a rebuild
  // would take the focus from the box that Tab has just moved to, and what
  // is typed next would be lost.
  function draw() {
    while (body.rows.length > rows.length) body.lastElementChild!.remove();
    while (body.rows.length < rows.length) body.append(makeRow(body.rows.length));
    rows.forEach((row, r) => {
      for (const lane of [0, 1] as const) {
        const input = body.rows[r].querySelector<HTMLInputElement>(`input[data-lane="${lane}"]`)!;
        if (input.value !== shown(row[lane])) input.value = shown(row[lane]);
      }
    });
    mean.textContent = tr(
      "The class's mean: %1 %2, %3 %4",
      tr('when both move'),
      meanOf(0),
      tr('when one moves'),
      meanOf(1),
    );
    save.disabled = rows.length === 0;
  }

  function change(next: ClassRow[], nowSaved = false) {
    rows = next;
    if (nowSaved) saved = next;
    keep();
    draw();
  }

  function typed(input: HTMLInputElement, r: number, lane: 0 | 1) {
    const v = engine.countCell(input.value);
    if (v.kind === 'refused') {
      tell(tr('"%1" is not a count from 0 to %2.', input.value.trim(), String(limits.maxCount)));
      input.value = shown(rows[r][lane]);
      return;
    }
    tell('');
    const next = rows.map((row) => [...row] as ClassRow);
    next[r][lane] = v.kind === 'count' ? v.count : null;
    change(next);
  }

  // Why the core refused a table, in the lab's words.
  function problem(t: ClassTable) {
    switch (t.error) {
      case 'tooLarge':
        return tr('The file is too large for a table of class results.');
      case 'empty':
        return tr('The file is empty.');
      case 'oneColumn':
        return tr('The file has only one column; the counts of the two modes need two.');
      case 'unclosedQuote':
        return tr('Line %1: a quotation mark (") is not closed.', String(t.line));
      case 'needsColumns':
        return tr('The columns of the two counts were not chosen.');
      case 'badColumn':
        return tr('The chosen columns are not two different columns of the file.');
      case 'badCell':
        return tr('Line %1: "%2" is not a count from 0 to %3.', String(t.line), t.cell, String(limits.maxCount));
      case 'tooManyRows':
        return tr('The file has more than %1 rows.', String(limits.maxRows));
      default:
        return '';
    }
  }

  addRow.addEventListener('click', () => {
    if (rows.length >= limits.maxRows) return tell(tr('The table holds at most %1 rows.', String(limits.maxRows)));
    change([...rows, [null, null]]);
    body.querySelector<HTMLInputElement>(`input[data-row="${rows.length - 1}"][data-lane="0"]`)?.focus();
  });

  file.addEventListener('change', async () => {
    const chosen = file.files?.[0];
    file.value = ''; // the same file may be opened again
    if (!chosen) return;
    const refuse = (why: string) => tell(tr('%1 was not read, and nothing on screen changed. %2', chosen.name, why));
    if (chosen.size > limits.maxFileBytes) return refuse(tr('The file is too large for a table of class results.'));
    const text = decodeClassBytes(new Uint8Array(await chosen.arrayBuffer()));
    if (text === null) return refuse(tr('The file is not text in UTF-8 or Shift_JIS.'));
    let t = engine.classTable(text);
    if (t.error === 'needsColumns') {
      const columns = await chooseCountColumns(t, limits.maxColumns);
      if (!columns) return; // cancelled: nothing to tell
      t = engine.classTable(text, columns);
    }
    if (t.error !== 'none') return refuse(problem(t));
    if (atStake()) {
      const answer = await modal(
        'save-question',
        [el('p', {}, tr("The class's results have changed since they were last saved. Save them?"))],
        [
          { text: tr('Save'), answer: () => 'save' as const, first: true },
          { text: tr('Discard'), answer: () => 'discard' as const },
        ],
      );
      if (!answer) return; // cancelled: the rows stay
      if (answer === 'save') download();
    }
    tell('');
    change(t.rows, true);
  });

  // Cells copied from a spreadsheet arrive as lines of tab-separated cells;
  // the engine fills the table from the cell being typed in by the lab's
  // rule. A single value is left to the box.
  body.addEventListener('paste', (event) => {
    const text = event.clipboardData?.getData('text/plain') ?? '';
    if (!/[\t\n\r]/.test(text)) return;
    event.preventDefault();
    const at = (event.target as HTMLElement).dataset ?? {};
    const pasted = engine.paste(rows, Number(at.row ?? rows.length), Number(at.lane ?? 0), text);
    if (pasted.outcome === 'badCell')
      return tell(tr('Nothing was pasted: "%1" is not a count from 0 to %2.', pasted.cell, String(limits.maxCount)));
    if (pasted.outcome === 'tooManyRows')
      return tell(tr('Nothing was pasted: the table holds at most %1 rows.', String(limits.maxRows)));
    tell('');
    change(pasted.rows);
  });

  // The lab's own file of the rows, to the browser's downloads.
  function download() {
    const link = el('a', {
      href: URL.createObjectURL(new Blob([engine.classFile(rows)], { type: 'text/csv' })),
      download: tr('class-results.csv'),
    });
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
    tell('');
    change(rows, true);
  }

  save.addEventListener('click', download);

  window.addEventListener('beforeunload', (event) => {
    if (!unsaved()) return;
    event.preventDefault();
    event.returnValue = ''; // older browsers ask only when this is set
  });

  draw();
  panel.dataset.ready = 'true';
}

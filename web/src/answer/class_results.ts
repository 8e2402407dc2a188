// The class's own results on the answer page: typed, pasted from a
// spreadsheet or opened from a file, and saved as the lab's own file. Every
// rule of reading (cells, columns, delimiters, quotes, limits) is the
// statistics core's, shared with the lab; this file only turns bytes into
// text, keeps the rows and draws them.
//
// The core runs here on the page's own thread, not in the figures' worker:
// a typed cell must be read before the box shows it again, and even the
// largest file the core accepts is read in milliseconds.
import { loadTakenRuns, recordedRunsText, saveTakenRuns } from '../run_records';
import { chooseCountColumns } from './column_chooser';
import { modal } from './dialogs';
import { el } from './dom';
import type { AnswerEngine, ClassMeans, ClassRow, ClassTable, KeptClass } from './engine';
import { tr } from './texts';
import { must } from '../must';

const storageKey = 'numora-answer-class-results';
// A damaged store's text, kept until the teacher has closed the message about it.
const damagedKey = 'numora-answer-class-results-damaged';

// The browser's save dialog where it has one (Chromium-based browsers): it
// says whether the file was written.
interface SaveTarget {
  name: string;
  createWritable(): Promise<{ write(data: BufferSource): Promise<void>; close(): Promise<void> }>;
}
type SavePicker = (options: {
  suggestedName: string;
  types: { description: string; accept: Record<string, string[]> }[];
}) => Promise<SaveTarget>;

// A cell being typed in, not yet confirmed by Tab or Enter.
interface Draft {
  row: number;
  lane: 0 | 1;
  text: string;
}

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

// onMeans hears the class's means, counts and rows whenever the rows change.
export function classResults(
  panel: HTMLElement,
  engine: AnswerEngine,
  onMeans: (m: ClassMeans, rows: ClassRow[]) => void = () => {},
) {
  const limits = engine.classLimits();
  const same = (a: ClassRow[], b: ClassRow[]) => JSON.stringify(a) === JSON.stringify(b);

  // The rows, and the rows as last saved or opened: unsaved while they differ.
  let rows: ClassRow[] = [];
  let saved: ClassRow[] = [];
  let draft: Draft | null = null;
  // Every edit's rows before it, for undo, and the undone ones, for redo.
  let undone: ClassRow[][] = [];
  let redone: ClassRow[][] = [];
  // Set while a damaged store could not be copied aside: nothing overwrites
  // it until the teacher has seen the message.
  let holdStore = false;

  const draftDiffers = () => draft !== null && draft.text.trim() !== shown(rows[draft.row]?.[draft.lane] ?? null);
  const unsaved = () => !same(rows, saved) || draftDiffers();
  // Whether opening a file would lose typed counts: rows with a count that
  // differ from those last saved or opened (empty rows hold nothing).
  const counted = (rs: ClassRow[]) => rs.filter(([b, o]) => b !== null || o !== null);
  const atStake = () => (counted(rows).length > 0 && !same(counted(rows), counted(saved))) || draftDiffers();
  const shown = (v: number | null) => (v === null ? '' : String(v));

  // The store as the engine reads it: every readable row, even from a
  // damaged text; the draft only from a whole one.
  function readStore(text: string): { kept: KeptClass; draft: Draft | null } {
    const kept = engine.keptClass(text);
    let d: Draft | null = null;
    try {
      const e = (JSON.parse(text) as { editing?: unknown }).editing as Draft | undefined;
      if (
        e &&
        Number.isInteger(e.row) &&
        (e.lane === 0 || e.lane === 1) &&
        typeof e.text === 'string' &&
        e.row < kept.rows.rows.length
      )
        d = e;
    } catch {
      // a damaged text holds no draft worth trusting
    }
    return { kept, draft: d };
  }
  const damaged = (k: KeptClass) => k.rows.damaged || (k.saved.damaged && k.saved.found);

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
  must(table.tHead, 'the table head').append(head);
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
  const takeRuns = el('button', { type: 'button', id: 'class-take-runs' }, tr("Take in this device's runs"));
  const newClass = el('button', { type: 'button', id: 'class-new' }, tr('New class'));
  const undo = el(
    'button',
    { type: 'button', id: 'class-undo', 'aria-keyshortcuts': 'Control+Z' },
    tr('Undo'),
  ) as HTMLButtonElement;
  const redo = el(
    'button',
    { type: 'button', id: 'class-redo', 'aria-keyshortcuts': 'Control+Y' },
    tr('Redo'),
  ) as HTMLButtonElement;
  const controls = el('div', { class: 'class-controls' });
  controls.append(newClass, addRow, open, save, takeRuns, undo, redo);
  // What the page could not read of the kept store, until the teacher closes it.
  const damage = el('div', { class: 'class-damage', id: 'class-damage', role: 'alert' });
  damage.hidden = true;
  panel.append(controls, damage, table, mean, message);

  // The message line; a file's refusal is cleared by the next file's outcome,
  // even a cancelled one.
  let toldAboutFile = false;
  const tell = (text: string, aboutFile = false) => {
    message.textContent = text;
    toldAboutFile = aboutFile && text !== '';
  };

  // Keeps the rows in the browser, so a closed tab or a reload loses nothing.
  function keep() {
    if (holdStore) return;
    try {
      localStorage.setItem(
        storageKey,
        JSON.stringify({ rowCount: rows.length, rows, savedCount: saved.length, saved, editing: draft }),
      );
    } catch {
      tell(
        tr(
          'The table could not be kept in this browser (its storage is full or switched off). Save it to a file so that nothing is lost.',
        ),
      );
    }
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
      // A count being typed is kept at once: a reload before Tab loses nothing.
      input.addEventListener('input', () => {
        draft = { row: r, lane, text: input.value };
        keep();
      });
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
    while (body.rows.length > rows.length) must(body.lastElementChild, 'a row').remove();
    while (body.rows.length < rows.length) body.append(makeRow(body.rows.length));
    rows.forEach((row, r) => {
      for (const lane of [0, 1] as const) {
        const input = must(body.rows[r].querySelector<HTMLInputElement>(`input[data-lane="${lane}"]`), `lane ${lane}`);
        const typing = draft !== null && draft.row === r && draft.lane === lane;
        if (!typing && input.value !== shown(row[lane])) input.value = shown(row[lane]);
      }
    });
    const means = engine.classMeans(rows);
    const shownMean = (m: number | null) => (m === null ? '–' : m.toFixed(2));
    mean.textContent = tr(
      "The class's mean: %1 %2, %3 %4",
      tr('when both move'),
      shownMean(means.both),
      tr('when one moves'),
      shownMean(means.one),
    );
    onMeans(means, rows);
    save.disabled = rows.length === 0;
    undo.disabled = undone.length === 0 && draft === null;
    redo.disabled = redone.length === 0;
  }

  // Every edit goes through here, and can be undone. A count still being
  // typed elsewhere gives way to it: its row may have moved or gone.
  function change(next: ClassRow[], nowSaved = false) {
    draft = null;
    if (!same(next, rows)) {
      undone.push(rows);
      redone = [];
    }
    rows = next;
    if (nowSaved) saved = next;
    keep();
    draw();
  }

  // Undo drops a count being typed first, as the box's own Escape would.
  function undoEdit() {
    if (draft !== null) {
      const d = draft;
      draft = null;
      const input = body.querySelector<HTMLInputElement>(`input[data-row="${d.row}"][data-lane="${d.lane}"]`);
      if (input) input.value = shown(rows[d.row]?.[d.lane] ?? null);
      keep();
      draw();
      return;
    }
    back(undone, redone);
  }
  const redoEdit = () => back(redone, undone);
  // The rows on top of `from` brought back, the rows now kept on `to`.
  function back(from: ClassRow[][], to: ClassRow[][]) {
    const next = from.pop();
    if (!next) return;
    to.push(rows);
    rows = next;
    keep();
    draw();
  }
  undo.addEventListener('click', undoEdit);
  redo.addEventListener('click', redoEdit);
  // From anywhere on the page but another box, whose own undo is the browser's.
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey || document.querySelector('dialog[open]')) return;
    const target = event.target as Element;
    if (target instanceof HTMLInputElement && !panel.contains(target)) return;
    const key = event.key.toLowerCase();
    if (key === 'z' && !event.shiftKey) undoEdit();
    else if (key === 'y' || (key === 'z' && event.shiftKey)) redoEdit();
    else return;
    event.preventDefault();
  });
  // A cell that is no count, as the engine quotes it (short, controls shown).
  const notACount = (shown: string) =>
    tr('"%1" is not a number of meetings. Type the count of one run as a whole number, such as 0, 3 or 12.', shown);

  function typed(input: HTMLInputElement, r: number, lane: 0 | 1) {
    if (draft !== null && draft.row === r && draft.lane === lane) draft = null;
    const v = engine.countCell(input.value);
    if (v.kind === 'refused') {
      tell(notACount(v.shown));
      input.value = shown(rows[r][lane]);
      keep();
      draw();
      return;
    }
    tell('');
    const next = rows.map((row) => [...row] as ClassRow);
    next[r][lane] = v.kind === 'count' ? v.count : null;
    change(next);
  }

  const notText = () =>
    tr(
      'The file is not a table of text (it may be a picture or a program). Open the CSV file that the spreadsheet saved.',
    );

  // Why the core refused a table, in the lab's words.
  function problem(t: ClassTable) {
    switch (t.error) {
      case 'tooLarge':
        return tr('The file is too large for a table of class results.');
      case 'empty':
        return tr(
          'The file is empty. Open it in the spreadsheet to check that the counts were saved, or type them into the table.',
        );
      case 'oneColumn':
        return tr('The file has only one column; the counts of the two modes need two.');
      case 'unclosedQuote':
        return tr('Line %1: a quotation mark (") is not closed.', String(t.line));
      case 'needsColumns':
        return tr('The columns of the two counts were not chosen.');
      case 'badColumn':
        return tr('The chosen columns are not two different columns of the file.');
      case 'badCell':
        return tr('Line %1: %2', String(t.line), notACount(t.shownCell));
      case 'notText':
        return notText();
      case 'tooManyRows':
        return tr('The file has more than %1 rows.', String(limits.maxRows));
      default:
        return '';
    }
  }

  // The experiment's record of runs on this device, a row each, after the
  // rows there are: its rows put each count in its mode's column first. A run
  // the table still holds where it was taken is not taken again.
  takeRuns.addEventListener('click', () => {
    const text = recordedRunsText();
    if (text === null) return tell(tr('No runs are recorded on this device.'));
    const taken = engine.takeRuns(rows, loadTakenRuns(), text);
    switch (taken.outcome) {
      case 'taken':
        saveTakenRuns(taken.placed);
        change(taken.rows);
        return tell(tr('Took in %1 runs.', String(taken.added)));
      case 'alreadyTaken':
        saveTakenRuns(taken.placed);
        return tell(
          tr('The table already holds all %1 runs of this device; nothing was added.', String(taken.placed.length)),
        );
      case 'tooManyRows':
        return tell(tr('Nothing was pasted: the table holds at most %1 rows.', String(limits.maxRows)));
      default:
        return tell(tr('No runs are recorded on this device.'));
    }
  });

  addRow.addEventListener('click', () => {
    if (rows.length >= limits.maxRows) return tell(tr('The table holds at most %1 rows.', String(limits.maxRows)));
    change([...rows, [null, null]]);
    body.querySelector<HTMLInputElement>(`input[data-row="${rows.length - 1}"][data-lane="0"]`)?.focus();
  });

  // The usual question before the table is replaced while it holds counts
  // not saved: true when the teacher saved or discarded them.
  async function mayReplace() {
    if (!atStake()) return true;
    const answer = await modal(
      'save-question',
      [el('p', {}, tr("The class's results have changed since they were last saved. Save them?"))],
      [
        { text: tr('Save'), answer: () => 'save' as const, first: true },
        { text: tr('Discard'), answer: () => 'discard' as const },
      ],
    );
    if (!answer) return false; // cancelled: the rows stay
    return answer === 'discard' || saveRows();
  }

  file.addEventListener('change', async () => {
    const chosen = file.files?.[0];
    file.value = ''; // the same file may be opened again
    if (!chosen) return;
    const refuse = (why: string) =>
      tell(tr('%1 was not read, and nothing on screen changed. %2', chosen.name, why), true);
    if (chosen.size > limits.maxFileBytes) return refuse(tr('The file is too large for a table of class results.'));
    const bytes = new Uint8Array(await chosen.arrayBuffer());
    const kind = engine.classFileKind(bytes);
    if (kind === 'workbook')
      return refuse(
        tr(
          'It is a spreadsheet\'s own file (such as .xlsx), not a table of text. In the spreadsheet, choose "Save As" with the type "CSV UTF-8 (comma delimited)", then open the CSV file.',
        ),
      );
    if (kind === 'binary') return refuse(notText());
    const text = decodeClassBytes(bytes);
    if (text === null)
      return refuse(
        tr(
          'The file is not text in UTF-8 or Shift_JIS. In the spreadsheet, choose "Save As" with the type "CSV UTF-8 (comma delimited)", then open that file.',
        ),
      );
    let t = engine.classTable(text);
    if (t.error === 'needsColumns') {
      const columns = await chooseCountColumns(t, limits.maxColumns);
      if (!columns) {
        if (toldAboutFile) tell(''); // an older file's refusal is not this file's
        return;
      }
      t = engine.classTable(text, columns);
    }
    if (t.error !== 'none') return refuse(problem(t));
    if (!(await mayReplace())) return;
    tell('');
    change(t.rows, true);
  });

  newClass.addEventListener('click', async () => {
    if (!(await mayReplace())) return;
    tell('');
    // An empty table holds nothing to lose; undo brings the class back.
    change([], true);
  });

  // Cells copied from a spreadsheet, read by the engine as a file is read:
  // placed from the cell being typed in, by the names of a header line, or
  // in the columns the teacher chooses when they cannot be placed with
  // certainty. A single value typed into a box is left to the box. The
  // table itself takes a paste too, so an empty table can be filled.
  table.tabIndex = 0;
  table.addEventListener('paste', async (event) => {
    const text = event.clipboardData?.getData('text/plain') ?? '';
    const target = event.target as HTMLElement;
    const inCell = target instanceof HTMLInputElement && target.dataset.row !== undefined;
    if (inCell && !/[\t\n\r]/.test(text)) return;
    event.preventDefault();
    const top = inCell ? Number(target.dataset.row) : rows.length;
    const left = inCell ? Number(target.dataset.lane) : 0;
    const before = rows;
    let pasted = engine.paste(rows, top, left, text);
    if (pasted.outcome === 'needsColumns') {
      const columns = await chooseCountColumns(pasted.table, limits.maxColumns);
      if (!columns) return; // cancelled: nothing to tell
      // The rows may have changed while the chooser was open.
      if (rows !== before)
        return tell(tr('Nothing was pasted: the table changed while the columns were being chosen. Paste again.'));
      pasted = engine.paste(rows, top, left, text, columns);
    }
    switch (pasted.outcome) {
      case 'badCell':
        return tell(tr('Nothing was pasted. Line %1: %2', String(pasted.line), notACount(pasted.shownCell)));
      case 'unclosedQuote':
        return tell(tr('Nothing was pasted. Line %1: a quotation mark (") is not closed.', String(pasted.line)));
      case 'tooManyRows':
        return tell(tr('Nothing was pasted: the table holds at most %1 rows.', String(limits.maxRows)));
      case 'needsColumns':
        return tell('');
      default:
        tell('');
        change(pasted.rows);
    }
  });

  // Marks the rows as written to a file as saved, unless they changed meanwhile.
  function savedAs(written: ClassRow[]) {
    saved = written;
    keep();
    draw();
  }

  // Saves the lab's own file of the rows; true only when it was written. The
  // browser's save dialog says so; a download proves nothing (a browser may
  // be set to refuse it, and a tablet's prompt may be closed), so then the
  // teacher is asked whether the file arrived.
  async function saveRows(): Promise<boolean> {
    const written = rows;
    const bytes = engine.classFile(written);
    const name = tr('class-results.csv');
    const picker = (window as unknown as { showSaveFilePicker?: SavePicker }).showSaveFilePicker;
    if (picker) {
      let target: SaveTarget;
      try {
        target = await picker.call(window, {
          suggestedName: name,
          types: [{ description: tr("The class's results"), accept: { 'text/csv': ['.csv'] } }],
        });
      } catch (error) {
        tell(
          (error as Error).name === 'AbortError'
            ? tr('Not saved: saving was cancelled.')
            : tr('Not saved: %1', String((error as Error).message)),
        );
        return false;
      }
      try {
        const out = await target.createWritable();
        await out.write(bytes);
        await out.close();
      } catch (error) {
        tell(tr('Not saved: %1 could not be written (%2).', target.name, String((error as Error).message)));
        return false;
      }
      tell(tr('Saved as %1.', target.name));
      savedAs(written);
      return true;
    }
    const link = el('a', { href: URL.createObjectURL(new Blob([bytes], { type: 'text/csv' })), download: name });
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
    const arrived = await modal(
      'download-question',
      [
        el(
          'p',
          {},
          tr(
            'The browser was given %1 to download. Is the file in your downloads? Until you say so, the table counts as not saved.',
            name,
          ),
        ),
      ],
      [{ text: tr('The file was saved'), answer: () => true, first: true }],
    );
    if (!arrived) {
      tell(tr('The table still counts as not saved.'));
      return false;
    }
    tell('');
    savedAs(written);
    return true;
  }

  save.addEventListener('click', () => {
    void saveRows();
  });

  window.addEventListener('beforeunload', (event) => {
    if (!unsaved()) return;
    event.preventDefault();
    event.returnValue = ''; // older browsers ask only when this is set
  });

  // Another tab of this page changed the table: this one follows, so that
  // neither overwrites the other's counts unseen.
  window.addEventListener('storage', (event) => {
    if (event.key !== storageKey && event.key !== null) return;
    const { kept } = event.newValue === null ? { kept: null } : readStore(event.newValue);
    if (kept && damaged(kept)) return;
    const next = kept?.rows.rows ?? [],
      nextSaved = kept?.saved.rows ?? [];
    if (same(next, rows) && same(nextSaved, saved)) return;
    rows = next;
    saved = nextSaved;
    undone = [];
    redone = [];
    if (draft !== null && draft.row >= rows.length) draft = null;
    draw();
    tell(tr('The table was changed in another tab of this page; it is shown here as it is now.'));
  });

  // What a damaged store lost, in the teacher's words.
  function showDamage(k: KeptClass, text: string) {
    const r = k.rows;
    const lines = [
      tr(
        "Part of the class's results kept in this browser could not be read. %1 rows were kept.",
        String(r.rows.length),
      ),
    ];
    if (r.unreadable > 0)
      lines.push(
        tr(
          '%1 rows held something other than counts from 0 to %2 and were left out.',
          String(r.unreadable),
          String(limits.maxCount),
        ),
      );
    if (r.overLimit > 0)
      lines.push(tr("%1 rows past the table's %2 were left out.", String(r.overLimit), String(limits.maxRows)));
    if (r.broken) lines.push(tr('The kept text breaks off or is spoilt; rows after that point could not be read.'));
    if (!r.broken && r.statedCount !== null && r.statedCount !== r.entries)
      lines.push(tr('It said it held %1 rows, but %2 were found.', String(r.statedCount), String(r.entries)));
    lines.push(tr('The damaged text is kept in this browser until you close this message.'));
    const copy = el('button', { type: 'button', id: 'class-damage-save' }, tr('Save the damaged text'));
    copy.addEventListener('click', () => {
      const link = el('a', {
        href: URL.createObjectURL(new Blob([text], { type: 'application/json' })),
        download: tr('damaged-class-results.json'),
      });
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 0);
    });
    const close = el('button', { type: 'button', id: 'class-damage-close' }, tr('Close'));
    close.addEventListener('click', () => {
      damage.hidden = true;
      damage.replaceChildren();
      try {
        localStorage.removeItem(damagedKey);
      } catch {
        // nothing was kept
      }
      holdStore = false;
      keep();
    });
    const buttons = el('div', { class: 'class-damage-buttons' });
    buttons.append(copy, close);
    damage.replaceChildren(...lines.map((l) => el('p', {}, l)), buttons);
    damage.hidden = false;
  }

  // The rows kept in this browser, read as far as they can be.
  try {
    const text = localStorage.getItem(storageKey);
    const earlier = localStorage.getItem(damagedKey);
    if (text !== null) {
      const { kept, draft: d } = readStore(text);
      rows = kept.rows.rows;
      saved = damaged(kept) ? [] : kept.saved.rows; // in doubt, the rows count as not saved
      if (damaged(kept)) {
        if (earlier === null) {
          try {
            localStorage.setItem(damagedKey, text);
          } catch {
            holdStore = true;
          }
        }
        showDamage(kept, earlier ?? text);
      } else if (d) {
        draft = d;
      }
    }
    if (earlier !== null && damage.hidden) showDamage(readStore(earlier).kept, earlier);
  } catch {
    // storage refused: start empty
  }

  draw();
  // A count being typed when the page was left is typed again, and confirmed.
  if (draft !== null) {
    const d = draft;
    const input = body.querySelector<HTMLInputElement>(`input[data-row="${d.row}"][data-lane="${d.lane}"]`);
    if (input) {
      input.value = d.text;
      typed(input, d.row, d.lane);
    }
  }
  panel.dataset.ready = 'true';
}

// The class's own results on the answer page: typed, pasted from a
// spreadsheet or opened from a file, and saved as the lab's own file. Every
// rule of reading (cells, columns, delimiters, quotes, limits) is the
// engine's, shared with the lab; the rows are the model's (class/rows.ts),
// kept in the browser's store and merged with other tabs' edits; this file
// lays out the panel and forwards its events.
// The engine runs here on the page's own thread, not in the figures' worker:
// a typed cell must be read before the box shows it again, and even the
// largest file the engine accepts is read in milliseconds.
import { modal } from './dialogs';
import { el } from './dom';
import type { AnswerEngine, ClassMeans, ClassRow } from './engine';
import { tr } from './texts';
import { openClassFile, saveClassFile } from './class/files';
import { KeptTable } from './class/kept_table';
import { pasteFlow } from './class/paste_flow';
import { classStore } from './class/store';
import { showDamage } from './class/damage_view';
import { tableView } from './class/table_view';
import { button, undoKeys } from './class/controls';
import { markKept, takeRunsFlow } from './class/take_flow';
import { meanLine, notACount, notKept } from './class/words';
import { classInfoView, today } from './class/class_info';
import { implausible, keepCount, type Points } from './class/count_question';

// onMeans hears the class's means, counts and rows whenever the rows change.
export function classResults(
  panel: HTMLElement,
  engine: AnswerEngine,
  onMeans: (m: ClassMeans, rows: ClassRow[]) => void = () => {},
  points: Points | null = null,
) {
  const limits = engine.classLimits();
  const kept = new KeptTable(classStore(), engine);
  const model = kept.model;

  panel.append(el('h2', { id: 'class-title' }, tr("The class's results")));
  panel.append(
    el('p', { class: 'class-hint' }, tr("Type the meeting counts (ヌモラ回数) of the class's runs, one run per row.")),
  );
  const mean = el('p', { class: 'class-mean', id: 'class-mean' });
  const message = el('p', { class: 'class-message', id: 'class-message', role: 'status', 'aria-live': 'polite' });
  const addRow = button('class-add', tr('Add a row'));
  const open = el('label', { class: 'button', id: 'class-open-label' }, tr('Open class results'));
  const file = el('input', { type: 'file', id: 'class-open', accept: '.csv,.tsv,.txt,text/csv,text/plain' });
  open.append(file);
  const save = button('class-save', tr('Save class results'));
  const takeRuns = button('class-take-runs', tr("Take in this device's runs"));
  const newClass = button('class-new', tr('New class'));
  const undo = button('class-undo', tr('Undo'), 'Control+Z');
  const redo = button('class-redo', tr('Redo'), 'Control+Y');
  const controls = el('div', { class: 'class-controls' });
  controls.append(newClass, addRow, open, save, takeRuns, undo, redo);
  // What the page could not read of the kept store, until the teacher closes it.
  const damage = el('div', { class: 'class-damage', id: 'class-damage', role: 'alert' });
  damage.hidden = true;

  // The message line; a file's refusal is cleared by the next file's outcome,
  // even a cancelled one.
  // done: what was done, not a refusal or a fault, which stand out.
  let toldAboutFile = false;
  const tell = (text: string, aboutFile = false, done = false) => {
    message.textContent = text;
    message.classList.toggle('done', done);
    toldAboutFile = aboutFile && text !== '';
  };
  const told = (text: string) => tell(text, false, true);

  // Set while a count is asked about: leaving its box confirms nothing.
  let asking = false;
  const view = tableView(limits.headers, {
    typed(id, lane, text) {
      if (asking) return false;
      const question = points && implausible(engine, points, lane, engine.countCell(text));
      if (question) {
        asking = true;
        void keepCount(question).then((kept) => {
          asking = false;
          if (kept) model.type(id, lane, text);
          else model.draft = null;
          keep();
          draw();
        });
        return false;
      }
      const before = model.rows();
      const t = model.type(id, lane, text);
      if (t.kind === 'refused') tell(notACount(t.shown));
      else if (JSON.stringify(model.rows()) !== JSON.stringify(before)) tell('');
      keep();
      draw();
      return t.kind !== 'refused';
    },
    drafting(id, lane, text) {
      model.draft = { id, lane, text };
      keep();
      undo.disabled = !model.canUndo();
    },
    remove(id, index) {
      model.removeRow(id);
      keep();
      draw();
      told(tr('Row %1 was removed. 「元に戻す」 (Ctrl+Z) brings it back.', String(index + 1)));
    },
    addBelow() {
      const rows = model.rows();
      const last = rows[rows.length - 1];
      if (!last || (last[0] === null && last[1] === null) || rows.length >= limits.maxRows) return false;
      model.addRow();
      keep();
      draw();
      return true;
    },
  });
  // The message just below the buttons: in sight of the button pressed, however long the table.
  const info = classInfoView((name, day) => {
    kept.setInfo(name, day);
    keep();
  });
  panel.append(info.box, controls, damage, message, view.table, mean);

  // The rows kept in the browser, so a closed tab or a reload loses nothing.
  // False when the browser did not keep them (and the teacher was told).
  function keep(): boolean {
    const k = kept.keep();
    if (k.merged) draw();
    if (!k.kept) tell(notKept());
    return k.kept;
  }

  function draw() {
    view.draw(model.rows(), model.ids(), model.draft);
    const means = engine.classMeans(model.rows());
    mean.textContent = meanLine(means);
    info.show(kept.info);
    onMeans(means, model.rows());
    save.disabled = model.rows().length === 0;
    undo.disabled = !model.canUndo();
    redo.disabled = !model.canRedo();
  }

  function undoEdit() {
    model.undo();
    keep();
    draw();
  }
  function redoEdit() {
    model.redo();
    keep();
    draw();
  }
  undo.addEventListener('click', undoEdit);
  redo.addEventListener('click', redoEdit);
  undoKeys(panel, undoEdit, redoEdit);

  // The record's own mark of the last taking could not be kept: only this tab's knows it.
  let markStale = false;
  takeRuns.addEventListener('click', () => {
    const out = takeRunsFlow(engine, limits, model.rows(), model.ids(), { ids: kept.taken?.ids ?? null, markStale });
    if (out.rows) model.setRows(out.rows);
    if (out.placed) {
      const placed = out.placed;
      const ids = model.ids();
      kept.setTaken(placed.map((i) => ids[i] ?? null));
      markStale = !markKept(placed);
    }
    if (!out.rows) return out.placed ? told(out.says) : tell(out.says);
    const done = keep();
    draw();
    // A taking the browser did not keep is said: it is lost with the tab.
    if (done && !markStale) told(out.says);
    else tell(`${out.says} ${notKept()}`);
  });

  addRow.addEventListener('click', () => {
    if (model.rows().length >= limits.maxRows)
      return tell(tr('The table holds at most %1 rows.', String(limits.maxRows)));
    model.addRow();
    keep();
    draw();
    view.focus(model.rows().length - 1, 0);
  });

  // The usual question before the table is replaced while it holds counts
  // not saved: true when the teacher saved or discarded them.
  async function mayReplace() {
    if (!model.atStake()) return true;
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
    const opened = await openClassFile(chosen, engine, limits);
    if (opened.kind === 'cancelled') {
      if (toldAboutFile) tell(''); // an older file's refusal is not this file's
      return;
    }
    if (opened.kind === 'refused')
      return tell(tr('%1 was not read, and nothing on screen changed. %2', chosen.name, opened.why), true);
    if (!(await mayReplace())) return;
    tell('');
    model.replaceAll(opened.rows, true);
    keep();
    draw();
  });

  newClass.addEventListener('click', async () => {
    if (!(await mayReplace())) return;
    tell('');
    // An empty table holds nothing to lose; undo brings the class back.
    model.replaceAll([], true);
    kept.setInfo('', today());
    keep();
    draw();
  });

  // A single value typed into a box is left to the box. The table itself
  // takes a paste too, so an empty table can be filled.
  view.table.tabIndex = 0;
  view.table.addEventListener('paste', async (event) => {
    const text = event.clipboardData?.getData('text/plain') ?? '';
    const target = event.target as HTMLElement;
    const inCell = target instanceof HTMLInputElement && target.dataset.row !== undefined;
    if (inCell && !/[\t\n\r]/.test(text)) return;
    event.preventDefault();
    const at = inCell ? { top: Number(target.dataset.row), left: Number(target.dataset.lane) } : null;
    if (inCell) model.draft = null; // the paste takes the box's place
    const pasted = await pasteFlow(engine, limits, () => model.rows(), text, at);
    tell(pasted.says, false, pasted.rows !== null);
    if (!pasted.rows) return;
    model.setRows(pasted.rows);
    if (!keep()) tell(`${pasted.says} ${notKept()}`);
    draw();
  });

  // Saves the lab's own file of the rows; true only when it was written.
  async function saveRows(): Promise<boolean> {
    const written = model.rows();
    const saved = await saveClassFile(
      engine.classFile(written),
      engine.className(kept.info?.name ?? '', kept.info?.day ?? '').fileName,
    );
    tell(saved.says, false, saved.written);
    if (!saved.written) return false;
    model.markSaved(written);
    keep();
    draw();
    return true;
  }
  save.addEventListener('click', () => {
    void saveRows();
  });

  window.addEventListener('beforeunload', (event) => {
    if (!model.unsaved()) return;
    event.preventDefault();
    event.returnValue = ''; // older browsers ask only when this is set
  });

  // Another tab of this page kept its table: its edits are merged in.
  kept.followOtherTabs((changed) => {
    if (!changed) return;
    draw();
    told(tr('The table was changed in another tab of this page; it is shown here as it is now.'));
  });

  const loaded = kept.load();
  const closeDamage = () => {
    if (!kept.damageSeen().kept) tell(notKept());
  };
  const earlier = kept.damagedEarlier();
  if (loaded.damage) showDamage(damage, loaded.damage, earlier?.text ?? loaded.text, limits, loaded.aside, closeDamage);
  else if (earlier) showDamage(damage, earlier.kept, earlier.text, limits, true, closeDamage);

  draw();
  // A count being typed when the page was left is typed again, and confirmed.
  const d = model.draft;
  if (d !== null) {
    const i = model.indexOf(d.id);
    const box = view.box(i, d.lane);
    if (box) box.value = d.text;
    const t = model.type(d.id, d.lane, d.text);
    if (t.kind === 'refused') tell(notACount(t.shown));
    keep();
    draw();
  }
  panel.dataset.ready = 'true';
  return { info: () => kept.info }; // the class's name and day, as last set
}

// The class's own results on the answer page: typed, pasted, opened, taken
// from the device's record, and saved. Every rule is the engine's, shared
// with the lab; the rows are the model's (class/rows.ts), the runs
// class/runs_part.ts's, kept in the browser and merged with other tabs';
// this lays out the panel and forwards its events. The engine runs on the
// page's thread: a typed cell is read before its box shows it again.
import { el, handled } from '../shared/dom';
import type { AnswerEngine, ClassMeans, ClassRow } from './engine';
import { tr } from '../shared/texts';
import { openClassFile, saveClassFile, saveQuestion } from './class/files';
import { KeptTable } from './class/kept_table';
import { pasteFlow } from './class/paste_flow';
import { classStore } from './class/store';
import { showDamage } from './class/damage_view';
import { tableView } from './class/table_view';
import { askBeforeLeaving, classControls, undoButtons } from './class/controls';
import { takeIntoRuns } from './class/take_flow';
import { meanLine, notACount, notKept } from './class/words';
import { classInfoView, today } from './class/class_info';
import { implausible, keepCount, type Points } from './class/count_question';
import type { ClassEngine } from './class/class_engine';
import { runsPart } from './class/runs_part';
import { classShelf } from './class/class_shelf';
import { saveRecordOwner } from '../shared/run_records';

// onMeans hears the class's means, counts and rows whenever the rows change
// (with runs, the rows of the runs the figures count).
export function classResults(
  panel: HTMLElement,
  engine: AnswerEngine,
  classEngine: ClassEngine,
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
  const { controls, addRow, file, save, takeRuns, newClass, undo, redo } = classControls();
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
          keptAndDrawn();
        });
        return false;
      }
      const before = model.rows();
      const t = model.type(id, lane, text);
      if (t.kind === 'refused') tell(notACount(t.shown));
      else if (JSON.stringify(model.rows()) !== JSON.stringify(before)) tell('');
      keptAndDrawn();
      return t.kind !== 'refused';
    },
    drafting(id, lane, text) {
      model.draft = { id, lane, text };
      keep();
      undo.disabled = !model.canUndo();
    },
    remove(id, index) {
      model.removeRow(id);
      keptAndDrawn();
      told(tr('Row %1 was removed. 「元に戻す」 (Ctrl+Z) brings it back.', String(index + 1)));
    },
    addBelow() {
      const rows = model.rows();
      const last = rows.at(-1);
      if (!last || (last[0] === null && last[1] === null) || rows.length >= limits.maxRows) return false;
      model.addRow();
      keptAndDrawn();
      return true;
    },
  });
  const info = classInfoView((name, day) => {
    kept.setInfo(name, day);
    keep();
  });
  const runs = runsPart(classEngine, kept, points, keptAndDrawn);
  // The other classes on this device: a new class or another chosen puts the open one there.
  const shelf = classShelf(
    kept,
    engine,
    (n, d) => engine.className(n, d).title,
    (rows, saved) => {
      tell('');
      model.replaceAll(rows, false);
      model.markSaved(saved);
      keptAndDrawn();
    },
    tell,
  );
  info.box.append(shelf.box);
  // The message just below the buttons: in sight of the button pressed, however long the table.
  panel.append(info.box, controls, damage, message, view.table, runs.box, mean);

  // The rows kept in the browser, so a closed tab or a reload loses nothing.
  // False when the browser did not keep them (and the teacher was told).
  function keep(): boolean {
    const k = kept.keep();
    if (k.merged) draw();
    if (!k.kept) tell(notKept());
    return k.kept;
  }

  function keptAndDrawn() {
    keep();
    draw();
  }

  function draw() {
    view.draw(model.rows(), model.ids(), model.draft);
    const r = runs.draw(model.rows());
    const rows = r ? r.chartRows : model.rows();
    view.table.hidden = !!r && model.rows().length === 0; // the typed table only while it holds rows
    const means = engine.classMeans(rows);
    mean.textContent = r ? r.line : meanLine(means);
    info.show(kept.info);
    shelf.show();
    // The experiment page on this device records its runs under the class open here.
    saveRecordOwner({ name: kept.info?.name ?? '', day: kept.info?.day ?? '' });
    onMeans(means, rows);
    save.disabled = model.rows().length === 0 && !runs.holdsRuns();
    undo.disabled = !model.canUndo();
    redo.disabled = !model.canRedo();
  }

  const edited = (edit: () => void) => () => {
    edit();
    keptAndDrawn();
  };
  undoButtons(
    panel,
    undo,
    redo,
    edited(() => model.undo()),
    edited(() => model.redo()),
  );

  takeRuns.addEventListener('click', () => {
    const out = takeIntoRuns(classEngine, limits, runs.runs(), model.rows().length, kept.info);
    if (!out.runs) {
      if (out.fault) tell(out.says);
      else told(out.says);
      return;
    }
    runs.set(out.runs);
    const done = keep();
    draw();
    // A taking the browser did not keep is said: it is lost with the tab.
    if (done) told(out.says);
    else tell(`${out.says} ${notKept()}`);
  });

  addRow.addEventListener('click', () => {
    if (model.rows().length >= limits.maxRows) {
      tell(tr('The table holds at most %1 rows.', String(limits.maxRows)));
      return;
    }
    model.addRow();
    keptAndDrawn();
    view.focus(model.rows().length - 1, 0);
  });

  // The usual question before the table is replaced while it holds counts
  // not saved: true when the teacher saved or discarded them.
  async function mayReplace() {
    if (!model.atStake() && !runs.unsaved()) return true;
    const answer = await saveQuestion();
    if (!answer) return false; // cancelled: the rows stay
    return answer === 'discard' || saveRows();
  }

  file.addEventListener(
    'change',
    handled(async () => {
      const chosen = file.files?.[0];
      file.value = ''; // the same file may be opened again
      if (!chosen) return;
      const opened = await openClassFile(chosen, engine, limits);
      if (opened.kind === 'cancelled') {
        if (toldAboutFile) tell(''); // an older file's refusal is not this file's
        return;
      }
      if (opened.kind === 'refused') {
        tell(tr('%1 was not read, and nothing on screen changed. %2', chosen.name, opened.why), true);
        return;
      }
      if (!(await mayReplace())) return;
      tell('');
      // A record's runs or the class file: the runs with every field, in place of the table.
      const withRuns = runs.opened(opened.text, opened.columns);
      model.replaceAll(withRuns ? [] : opened.rows, true);
      keptAndDrawn();
    }),
  );

  newClass.addEventListener(
    'click',
    handled(async () => {
      if (!(await mayReplace()) || !shelf.shelve()) return;
      tell('');
      // An empty table holds nothing to lose; undo brings the class back.
      model.replaceAll([], true);
      runs.clear();
      kept.setInfo('', today());
      keptAndDrawn();
    }),
  );

  // A single value typed into a box is left to the box. The table itself
  // takes a paste too, so an empty table can be filled.
  view.table.tabIndex = 0;
  view.table.addEventListener(
    'paste',
    handled(async (event: ClipboardEvent) => {
      const text = event.clipboardData?.getData('text/plain') ?? '';
      const target = event.target as HTMLElement;
      const inCell = target instanceof HTMLInputElement && target.dataset.row !== undefined;
      if (inCell && !/[\t\n\r]/.test(text)) return;
      event.preventDefault();
      const at = inCell ? { top: Number(target.dataset.row), left: Number(target.dataset.lane) } : null;
      if (inCell) model.draft = null; // the paste takes the box's place
      // A record's copy, or anything pasted once the table holds runs, goes in as runs.
      const asRuns = runs.paste(text);
      if (asRuns) {
        tell(asRuns.says, false, asRuns.done);
        if (asRuns.done && !keep()) tell(`${asRuns.says} ${notKept()}`);
        draw();
        return;
      }
      const pasted = await pasteFlow(engine, limits, () => model.rows(), text, at);
      tell(pasted.says, false, pasted.rows !== null);
      if (!pasted.rows) return;
      model.setRows(pasted.rows);
      if (!keep()) tell(`${pasted.says} ${notKept()}`);
      draw();
    }),
  );

  // Saves the lab's own file of the rows; true only when it was written.
  async function saveRows(): Promise<boolean> {
    const written = model.rows();
    const saved = await saveClassFile(
      runs.file(written) ?? engine.classFile(written),
      engine.className(kept.info?.name ?? '', kept.info?.day ?? '').fileName,
    );
    tell(saved.says, false, saved.written);
    if (!saved.written) return false;
    model.markSaved(written);
    runs.saved();
    keptAndDrawn();
    return true;
  }
  save.addEventListener('click', () => {
    void saveRows();
  });

  askBeforeLeaving(() => model.unsaved() || runs.unsaved());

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
    keptAndDrawn();
  }
  panel.dataset.ready = 'true';
  return { info: () => kept.info }; // the class's name and day, as last set
}

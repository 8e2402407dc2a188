// Cells copied from a spreadsheet, read by the engine as a file is read. A
// paste adds its rows below the table; pasted into a box, it fills from that
// box only where it writes into empty cells (or the box itself), and asks
// before it would change counts already typed: add below, or replace. A
// block whose rows are already in the table, in the same order, is asked
// about before it is added again. Each outcome is said.
import { chooseCountColumns } from '../column_chooser';
import { modal } from '../dialogs';
import { el } from '../../shared/dom';
import type { AnswerEngine, ClassLimits, ClassRow, CountColumns, PastedRows } from '../engine';
import { tr } from '../../shared/texts';
import { blockAt, overwritten } from './rows';
import { notACount } from './words';

export type PasteOutcome = { rows: ClassRow[]; says: string } | { rows: null; says: string };

function refusal(p: PastedRows, limits: ClassLimits): string {
  switch (p.outcome) {
    case 'badCell':
      return tr('Nothing was pasted. Line %1: %2', String(p.line), notACount(p.shownCell));
    case 'unclosedQuote':
      return tr('Nothing was pasted. Line %1: a quotation mark (") is not closed.', String(p.line));
    case 'tooManyRows':
      return tr('Nothing was pasted: the table holds at most %1 rows.', String(limits.maxRows));
    case 'needsColumns':
    case 'pasted':
      return tr('Nothing was pasted.');
  }
}

const question = (className: string, text: string, choices: { text: string; answer: () => string }[]) =>
  modal(
    className,
    [el('p', {}, text)],
    choices.map((c, i) => ({ ...c, first: i === 0 })),
  );

// The rows after pasting text, or null with why not. rows() is read again
// after each question: the rows may have changed meanwhile (another tab).
export async function pasteFlow(
  engine: AnswerEngine,
  limits: ClassLimits,
  rows: () => ClassRow[],
  text: string,
  at: { top: number; left: number } | null,
): Promise<PasteOutcome> {
  const before = rows();
  let columns: CountColumns | undefined;
  const paste = (top: number, left: number) => engine.paste(rows(), top, left, text, columns);
  const left = at?.left ?? 0;
  let p = paste(at?.top ?? before.length, left);
  if (p.outcome === 'needsColumns') {
    const chosen = await chooseCountColumns(p.table, limits.maxColumns);
    if (!chosen) return { rows: null, says: '' }; // cancelled: nothing to tell
    if (JSON.stringify(rows()) !== JSON.stringify(before))
      return {
        rows: null,
        says: tr('Nothing was pasted: the table changed while the columns were being chosen. Paste again.'),
      };
    columns = chosen;
    p = paste(at?.top ?? before.length, left);
  }
  if (p.outcome !== 'pasted') return { rows: null, says: refusal(p, limits) };
  let added = true;
  if (at !== null) {
    const n = overwritten(before, p.rows, at.top, at.left);
    if (n === 0) added = false;
    else {
      const choice = await question(
        'paste-question',
        tr(
          'The pasted cells would replace %1 counts already in the table, from row %2 on. Add the pasted rows below the table, or replace those counts?',
          String(n),
          String(at.top + 1),
        ),
        [
          { text: tr('Add below the table'), answer: () => 'add' },
          { text: tr('Replace the counts'), answer: () => 'replace' },
        ],
      );
      if (!choice) return { rows: null, says: tr('Nothing was pasted.') };
      if (choice === 'add') p = paste(rows().length, left);
      else added = false;
      if (p.outcome !== 'pasted') return { rows: null, says: refusal(p, limits) };
    }
  }
  const now = rows();
  // Another tab's edit while a question was open: the paste goes over the rows as they are now.
  if (at !== null && JSON.stringify(now) !== JSON.stringify(before) && !added) p = paste(at.top, at.left);
  if (p.outcome !== 'pasted') return { rows: null, says: refusal(p, limits) };
  if (!added) {
    const changed = p.rows.filter((r, i) => JSON.stringify(r) !== JSON.stringify(now[i])).length;
    return { rows: p.rows, says: tr('Pasted into %1 rows from row %2.', String(changed), String((at?.top ?? 0) + 1)) };
  }
  const block = p.rows.slice(now.length);
  const there = blockAt(now, block);
  if (there >= 0) {
    const again = await question(
      'paste-question',
      tr(
        'The same %1 rows are already in the table, as rows %2 to %3. The same runs may have been pasted before. Add them again?',
        String(block.length),
        String(there + 1),
        String(there + block.length),
      ),
      [{ text: tr('Add them again'), answer: () => 'again' }],
    );
    if (!again) return { rows: null, says: tr('Nothing was pasted: those rows are already in the table.') };
    p = paste(rows().length, left);
    if (p.outcome !== 'pasted') return { rows: null, says: refusal(p, limits) };
  }
  const from = rows().length;
  if (p.rows.length === from) return { rows: null, says: tr('Nothing was pasted: the pasted cells hold no counts.') };
  return {
    rows: p.rows,
    says: tr(
      'Added %1 pasted rows below the table, as rows %2 to %3.',
      String(p.rows.length - from),
      String(from + 1),
      String(p.rows.length),
    ),
  };
}

// The class table's files: a chosen file's bytes turned into rows by the
// engine (the columns chosen by the teacher where the engine cannot place
// them), and the lab's own file written where the teacher says, with the
// outcome as it really was.
import { chooseCountColumns } from '../column_chooser';
import { modal } from '../dialogs';
import { el } from '../../shared/dom';
import type { AnswerEngine, ClassLimits, ClassRow, CountColumns } from '../engine';
import { tr } from '../../shared/texts';
import { notText, problem } from './words';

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

// rows: the file's text, its rows of two counts and the columns chosen for them, if any.
export type Opened =
  | { kind: 'rows'; rows: ClassRow[]; text: string; columns?: CountColumns }
  | { kind: 'refused'; why: string }
  | { kind: 'cancelled' }; // the column chooser was closed

const saveAsCsv = () =>
  tr(
    'The file is not text in UTF-8 or Shift_JIS. In the spreadsheet, choose "Save As" with the type "CSV UTF-8 (comma delimited)", then open that file.',
  );

// The rows of a chosen file, or why not in the teacher's words.
export async function openClassFile(chosen: File, engine: AnswerEngine, limits: ClassLimits): Promise<Opened> {
  const refused = (why: string): Opened => ({ kind: 'refused', why });
  if (chosen.size > limits.maxFileBytes) return refused(tr('The file is too large for a table of class results.'));
  const bytes = new Uint8Array(await chosen.arrayBuffer());
  const kind = engine.classFileKind(bytes);
  if (kind === 'workbook')
    return refused(
      tr(
        'It is a spreadsheet\'s own file (such as .xlsx), not a table of text. In the spreadsheet, choose "Save As" with the type "CSV UTF-8 (comma delimited)", then open the CSV file.',
      ),
    );
  if (kind === 'binary') return refused(notText());
  const text = decodeClassBytes(bytes);
  if (text === null) return refused(saveAsCsv());
  let t = engine.classTable(text);
  let columns: CountColumns | undefined;
  if (t.error === 'needsColumns') {
    columns = (await chooseCountColumns(t, limits.maxColumns)) ?? undefined;
    if (!columns) return { kind: 'cancelled' };
    t = engine.classTable(text, columns);
  }
  if (t.error !== 'none') return refused(problem(t, limits));
  // TODO(classdata): the engine's own outcome for a table of names without rows.
  if (t.rows.length === 0)
    return refused(tr('The file holds only the names of the columns, no counts. Open the file that holds the runs.'));
  return { kind: 'rows', rows: t.rows, text, columns };
}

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

// Whether the file was written, and what to tell the teacher.
export interface Saved {
  written: boolean;
  says: string;
}

// Saves bytes as the file name; written only when it was. The browser's save
// dialog says so; a download proves nothing (a browser may be set to refuse
// it, and a tablet's prompt may be closed), so then the teacher is asked
// whether the file arrived.
export async function saveClassFile(bytes: Uint8Array<ArrayBuffer>, name: string): Promise<Saved> {
  const picker = (window as unknown as { showSaveFilePicker?: SavePicker }).showSaveFilePicker;
  if (picker) {
    let target: SaveTarget;
    try {
      target = await picker.call(window, {
        suggestedName: name,
        types: [{ description: tr("The class's results"), accept: { 'text/csv': ['.csv'] } }],
      });
    } catch (error) {
      const says =
        (error as Error).name === 'AbortError'
          ? tr('Not saved: saving was cancelled.')
          : tr('Not saved: %1', error instanceof Error ? error.message : String(error));
      return { written: false, says };
    }
    try {
      const out = await target.createWritable();
      await out.write(bytes);
      await out.close();
    } catch (error) {
      return {
        written: false,
        says: tr(
          'Not saved: %1 could not be written (%2).',
          target.name,
          error instanceof Error ? error.message : String(error),
        ),
      };
    }
    return { written: true, says: tr('Saved as %1.', target.name) };
  }
  download(new Blob([bytes], { type: 'text/csv' }), name);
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
  return arrived ? { written: true, says: '' } : { written: false, says: tr('The table still counts as not saved.') };
}

// Hands the browser a file to download.
export function download(blob: Blob, name: string): void {
  const link = el('a', { href: URL.createObjectURL(blob), download: name });
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// The usual question before unsaved results are replaced: null when cancelled.
export function saveQuestion() {
  return modal(
    'save-question',
    [el('p', {}, tr("The class's results have changed since they were last saved. Save them?"))],
    [
      { text: tr('Save'), answer: () => 'save' as const, first: true },
      { text: tr('Discard'), answer: () => 'discard' as const },
    ],
  );
}

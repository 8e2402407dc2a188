// The class table's rows as one tab holds them, without the page: the rows
// with an identity each, the rows as last saved, the count being typed, and
// undo. Every reading of a cell and every figure is the engine's; this only
// keeps track of which row is which, so that two tabs' edits can be merged
// row by row (see merge) and a count typed is never put into another row.
//
// TODO(classdata): once the answer module exports the class's runs (the
// reader, paste, taking, checks with reasons, figures, the class store and
// file, the class's title and file name, hasUnsavedRuns), an entry's cells
// become a run as class_json.h writes it, atStake becomes hasUnsavedRuns,
// and the view shows each run's fields, flags and the include box; the
// identities and versions here stay the tabs' own, beside the store's.
import type { ClassRow, CountCell } from '../engine';

export type Lane = 0 | 1;

// One row as stored: its identity, its place (rows are ordered by `at`, then
// by id), the version of its last edit (the higher version wins a merge, the
// tab's name breaking a tie) and its counts, null once the row is removed.
export interface Entry {
  id: string;
  at: number;
  v: number;
  by: string;
  cells: ClassRow | null;
}

// A cell being typed in, not yet confirmed by Tab or Enter, by its row's identity.
export interface Draft {
  id: string;
  lane: Lane;
  text: string;
}

// The engine's reading of one typed cell.
export interface CellReader {
  countCell(text: string): CountCell;
}

export type Typed = { kind: 'kept' } | { kind: 'refused'; shown: string };

const later = (a: Entry, b: Entry) => a.v > b.v || (a.v === b.v && a.by > b.by);
const inOrder = (a: Entry, b: Entry) => a.at - b.at || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);
const sameRows = (a: ClassRow[], b: ClassRow[]) => JSON.stringify(a) === JSON.stringify(b);
const shown = (v: number | null) => (v === null ? '' : String(v));

// The entries of both sides, each row in its later version.
export function mergeEntries(a: Entry[], b: Entry[]): Entry[] {
  const byId = new Map<string, Entry>();
  for (const e of [...a, ...b]) {
    const had = byId.get(e.id);
    if (!had || later(e, had)) byId.set(e.id, e);
  }
  return [...byId.values()].sort(inOrder);
}

// What a paste would do to the rows there are, for the questions before it.
const cellsDiffer = (a: ClassRow | undefined, b: ClassRow | undefined) => JSON.stringify(a) !== JSON.stringify(b);

// The counts typed before that next changes, other than the cell at (top, left).
export function overwritten(before: ClassRow[], next: ClassRow[], top: number, left: number): number {
  let n = 0;
  before.forEach((row, r) =>
    row.forEach((v, lane) => {
      if (v !== null && v !== next[r]?.[lane] && !(r === top && lane === left)) n += 1;
    }),
  );
  return n;
}

// Where the block (two rows or more) already stands in rows: the first row's place, or -1.
export function blockAt(rows: ClassRow[], block: ClassRow[]): number {
  if (block.length < 2) return -1;
  for (let at = 0; at + block.length <= rows.length; ++at)
    if (block.every((b, i) => !cellsDiffer(b, rows[at + i]))) return at;
  return -1;
}

export class ClassRows {
  private entries: Entry[] = [];
  private clock = 0;
  private made = 0;
  // The rows as last saved or opened, and the version of that saving.
  saved: ClassRow[] = [];
  savedAt: [number, string] = [0, ''];
  draft: Draft | null = null;
  // Every edit's rows before it (identities and counts), for undo, and the undone ones, for redo.
  private undone: Entry[][] = [];
  private redone: Entry[][] = [];

  // tab names this tab in versions and identities; it must differ between tabs.
  constructor(
    readonly tab: string,
    private readonly reader: CellReader,
  ) {}

  private live(): Entry[] {
    return this.entries.filter((e) => e.cells !== null);
  }
  rows(): ClassRow[] {
    return this.live().map((e) => e.cells as ClassRow);
  }
  ids(): string[] {
    return this.live().map((e) => e.id);
  }
  // Every entry, removed rows included: what a store keeps and merges.
  allEntries(): Entry[] {
    return this.entries;
  }
  version(): number {
    return this.clock;
  }
  indexOf(id: string): number {
    return this.ids().indexOf(id);
  }
  canUndo(): boolean {
    return this.undone.length > 0 || this.draft !== null;
  }
  canRedo(): boolean {
    return this.redone.length > 0;
  }

  private draftDiffers(): boolean {
    const d = this.draft;
    if (d === null) return false;
    const i = this.indexOf(d.id);
    return i >= 0 && d.text.trim() !== shown(this.rows()[i][d.lane]);
  }
  unsaved(): boolean {
    return !sameRows(this.rows(), this.saved) || this.draftDiffers();
  }
  // Whether replacing the rows would lose typed counts: rows with a count
  // that differ from those last saved or opened (empty rows hold nothing).
  // TODO(classdata): the engine's hasUnsavedCounts, once the module exports it.
  atStake(): boolean {
    const counted = (rs: ClassRow[]) => rs.filter(([b, o]) => b !== null || o !== null);
    const now = counted(this.rows());
    return (now.length > 0 && !sameRows(now, counted(this.saved))) || this.draftDiffers();
  }

  private tick(): number {
    this.clock += 1;
    return this.clock;
  }
  private newEntry(cells: ClassRow): Entry {
    const v = this.tick();
    this.made += 1;
    return { id: `${this.tab}.${v}.${this.made}`, at: v, v, by: this.tab, cells };
  }
  private edited(e: Entry, cells: ClassRow | null): Entry {
    return { ...e, v: this.tick(), by: this.tab, cells };
  }

  // The rows become next, row by row: rows at the same place keep their
  // identity (a new version where their counts differ), rows past the end
  // are added, rows no longer there removed. One step of undo.
  setRows(next: ClassRow[]): void {
    if (sameRows(next, this.rows())) return;
    this.undone.push(this.live());
    this.redone = [];
    this.apply(next);
  }
  private apply(next: ClassRow[]): void {
    const live = this.live();
    const changed = new Map<string, Entry>();
    live.forEach((e, i) => {
      if (i >= next.length) changed.set(e.id, this.edited(e, null));
      else if (!sameRows([next[i]], [e.cells as ClassRow])) changed.set(e.id, this.edited(e, [...next[i]]));
    });
    const added = next.slice(live.length).map((cells) => this.newEntry([...cells]));
    this.entries = mergeEntries(
      this.entries.map((e) => changed.get(e.id) ?? e),
      added,
    );
    if (this.draft !== null && this.indexOf(this.draft.id) < 0) this.draft = null;
  }

  // A new class or an opened file: rows that are new rows, all of them, and
  // as saved when they came from a file.
  replaceAll(next: ClassRow[], nowSaved: boolean): void {
    this.draft = null;
    this.undone.push(this.live());
    this.redone = [];
    const gone = this.entries.map((e) => (e.cells === null ? e : this.edited(e, null)));
    this.entries = mergeEntries(
      gone,
      next.map((cells) => this.newEntry([...cells])),
    );
    if (nowSaved) this.markSaved(next);
  }

  // A confirmed cell: its count, emptied, or refused (the cell shows its row's count again).
  type(id: string, lane: Lane, text: string): Typed {
    if (this.draft !== null && this.draft.id === id && this.draft.lane === lane) this.draft = null;
    const i = this.indexOf(id);
    const v = this.reader.countCell(text);
    if (v.kind === 'refused') return { kind: 'refused', shown: v.shown };
    if (i < 0) return { kind: 'kept' }; // the row was removed meanwhile (in another tab)
    const next = this.rows().map((row) => [...row] as ClassRow);
    next[i][lane] = v.kind === 'count' ? v.count : null;
    this.setRows(next);
    return { kind: 'kept' };
  }

  // An empty row at the end; its identity.
  addRow(): string {
    this.undone.push(this.live());
    this.redone = [];
    const e = this.newEntry([null, null]);
    this.entries = mergeEntries(this.entries, [e]);
    return e.id;
  }

  removeRow(id: string): void {
    const e = this.entries.find((x) => x.id === id && x.cells !== null);
    if (!e) return;
    this.undone.push(this.live());
    this.redone = [];
    this.entries = mergeEntries(this.entries, [this.edited(e, null)]);
    if (this.draft?.id === id) this.draft = null;
  }

  // Undo drops a count being typed first, as the box's own Escape would.
  undo(): void {
    if (this.draft !== null) {
      this.draft = null;
      return;
    }
    this.back(this.undone, this.redone);
  }
  redo(): void {
    this.back(this.redone, this.undone);
  }
  // The rows on top of `from` brought back as new versions, the rows now kept on `to`.
  private back(from: Entry[][], to: Entry[][]): void {
    const then = from.pop();
    if (!then) return;
    to.push(this.live());
    const wanted = new Map(then.map((e) => [e.id, e.cells]));
    this.entries = this.entries.map((e) => {
      const cells = wanted.get(e.id) ?? null;
      return sameRows([cells as ClassRow], [e.cells as ClassRow]) ? e : this.edited(e, cells);
    });
    this.entries.sort(inOrder);
    if (this.draft !== null && this.indexOf(this.draft.id) < 0) this.draft = null;
  }

  markSaved(rows: ClassRow[]): void {
    this.saved = rows.map((r) => [...r] as ClassRow);
    this.savedAt = [this.tick(), this.tab];
  }

  // Another tab's rows merged in, every row in its later version; the later
  // saving wins. True when the rows this tab shows changed; undo then starts
  // afresh, as its steps were made on rows that are no longer there.
  merge(entries: Entry[], clock: number, saved: ClassRow[], savedAt: [number, string]): boolean {
    const before = JSON.stringify(this.live());
    // Past every version and every place seen: a row added here goes below them all.
    this.clock = entries.reduce((c, e) => Math.max(c, e.v, e.at), Math.max(this.clock, clock));
    this.entries = mergeEntries(this.entries, entries);
    const [n, by] = savedAt;
    if (n > this.savedAt[0] || (n === this.savedAt[0] && by > this.savedAt[1])) {
      this.saved = saved;
      this.savedAt = savedAt;
    }
    if (this.draft !== null && this.indexOf(this.draft.id) < 0) this.draft = null;
    const changed = JSON.stringify(this.live()) !== before;
    if (changed) {
      this.undone = [];
      this.redone = [];
    }
    return changed;
  }

  // Whether other's rows and saving are this tab's: nothing to write back.
  holdsNoMoreThan(entries: Entry[], savedAt: [number, string]): boolean {
    return (
      JSON.stringify(mergeEntries(entries, this.entries)) === JSON.stringify(mergeEntries(entries, [])) &&
      savedAt[0] === this.savedAt[0] &&
      savedAt[1] === this.savedAt[1]
    );
  }
}

// The class table's text in the browser's store: the rows and the rows as
// saved, as the engine reads them ({"rowCount", "rows", "savedCount",
// "saved"}, damage and all), and beside them what lets two tabs merge their
// edits: each row's identity and version, the removed rows, the newest
// version, and the counts being typed in each tab. A store written before
// rows had identities, or damaged, gets identities from the rows' places.
import type { ClassRow, KeptClass } from '../engine';
import type { ClassRun } from './class_engine';
import type { Draft, Entry, Lane } from './rows';

export interface KeptDoc {
  kept: KeptClass; // the engine's reading of the text
  damaged: boolean;
  entries: Entry[];
  clock: number;
  savedAt: [number, string];
  drafts: Record<string, Draft>;
  // The rows (by identity) that hold this device's runs, in its record's
  // order, from the last taking; null when none was kept.
  taken: (string | null)[] | null;
  takenAt: [number, string]; // the version of that taking, and its tab
  info: ClassInfo | null; // the class's name and day, as last set
  runs: KeptRuns | null; // the class's runs with every field, as last set
}

// The runs taken, pasted or opened with every field, the runs as the class
// file last held them, and the version that set them (the later wins
// between tabs).
export interface KeptRuns {
  runs: ClassRun[];
  saved: ClassRun[];
  at: [number, string];
}

// The class's name and day (either may be empty), and the version that set them.
export interface ClassInfo {
  name: string;
  day: string;
  at: [number, string];
}

export interface KeptReader {
  keptClass(text: string): KeptClass;
}

const keptRemovals = 1000;
const keptDrafts = 10;

type Stamp = [string, number, number, string]; // id, at, version, tab

const isStamp = (s: unknown): s is Stamp =>
  Array.isArray(s) &&
  s.length === 4 &&
  typeof s[0] === 'string' &&
  Number.isSafeInteger(s[1]) &&
  Number.isSafeInteger(s[2]) &&
  typeof s[3] === 'string';
const isDraft = (d: unknown): d is Draft => {
  const x = d as { id?: unknown; lane?: unknown; text?: unknown } | null;
  return !!x && typeof x.id === 'string' && (x.lane === 0 || x.lane === 1) && typeof x.text === 'string';
};

const versionOf = (s: unknown): [number, string] =>
  Array.isArray(s) && s.length === 2 && Number.isSafeInteger(s[0]) && typeof s[1] === 'string'
    ? [s[0] as number, s[1]]
    : [0, ''];

// Whether version a is later than b.
export const laterThan = (a: [number, string], b: [number, string]) => a[0] > b[0] || (a[0] === b[0] && a[1] > b[1]);

// Runs as stored; the engine checks every field again before it uses them.
const isRuns = (a: unknown): a is ClassRun[] =>
  Array.isArray(a) &&
  a.every((r) => {
    const x = r as Partial<ClassRun> | null;
    return !!x && (x.mode === 'both' || x.mode === 'one') && Number.isInteger(x.meetings);
  });

export function readKeptDoc(text: string, engine: KeptReader): KeptDoc {
  const kept = engine.keptClass(text);
  const damaged = kept.rows.damaged || (kept.saved.damaged && kept.saved.found);
  const rows = kept.rows.rows;
  let raw: Record<string, unknown> = {};
  try {
    const parsed: unknown = JSON.parse(text);
    if (parsed && typeof parsed === 'object' && !damaged) raw = parsed as Record<string, unknown>;
  } catch {
    // a damaged text: only the engine's reading of it is trusted
  }
  const ids = Array.isArray(raw.ids) && raw.ids.length === rows.length && raw.ids.every(isStamp) ? raw.ids : null;
  const entryOf = ([id, at, v, by]: Stamp, cells: ClassRow | null): Entry => ({ id, at, v, by, cells });
  // Rows without identities are named by their places, the same in every tab.
  const entries = rows.map((cells, i) =>
    ids ? entryOf(ids[i], cells) : { id: `kept.${i}`, at: i, v: 0, by: '', cells },
  );
  if (ids && Array.isArray(raw.gone)) for (const s of raw.gone) if (isStamp(s)) entries.push(entryOf(s, null));
  const clock = Number.isSafeInteger(raw.clock) ? (raw.clock as number) : 0;
  const savedAt = versionOf(raw.savedAt);
  const drafts: Record<string, Draft> = {};
  if (raw.drafts && typeof raw.drafts === 'object')
    for (const [tab, d] of Object.entries(raw.drafts as Record<string, unknown>)) if (isDraft(d)) drafts[tab] = d;
  // An older page's count being typed, by its row's place.
  const e = raw.editing as { row?: unknown; lane?: unknown; text?: unknown } | undefined;
  if (e && Number.isInteger(e.row) && (e.row as number) >= 0 && (e.row as number) < rows.length) {
    const d = { id: entries[e.row as number].id, lane: e.lane as Lane, text: e.text as string };
    if (isDraft(d)) drafts[''] = d;
  }
  const taken =
    Array.isArray(raw.taken) && raw.taken.every((t) => t === null || typeof t === 'string')
      ? (raw.taken as (string | null)[])
      : null;
  const c = raw.class as { name?: unknown; day?: unknown; at?: unknown } | undefined;
  const info =
    c && typeof c.name === 'string' && typeof c.day === 'string'
      ? { name: c.name, day: c.day, at: versionOf(c.at) }
      : null;
  const r = raw.classRuns as { runs?: unknown; saved?: unknown; at?: unknown } | undefined;
  const runs = r && isRuns(r.runs) && isRuns(r.saved) ? { runs: r.runs, saved: r.saved, at: versionOf(r.at) } : null;
  return { kept, damaged, entries, clock, savedAt, drafts, taken, takenAt: versionOf(raw.takenAt), info, runs };
}

// The store's text for these entries, the saving and the drafts (of rows still there).
export function keptText(
  entries: Entry[],
  clock: number,
  saved: ClassRow[],
  savedAt: [number, string],
  drafts: Record<string, Draft>,
  taken: { ids: (string | null)[]; at: [number, string] } | null,
  info: ClassInfo | null = null,
  runs: KeptRuns | null = null,
): string {
  const live = entries.filter((e) => e.cells !== null);
  const stamp = (e: Entry): Stamp => [e.id, e.at, e.v, e.by];
  const ids = new Set(live.map((e) => e.id));
  // A tab closed while typing leaves its count behind; a few such are plenty.
  const kept = Object.fromEntries(
    Object.entries(drafts)
      .filter(([, d]) => ids.has(d.id))
      .slice(-keptDrafts),
  );
  return JSON.stringify({
    rowCount: live.length,
    rows: live.map((e) => e.cells),
    savedCount: saved.length,
    saved,
    ids: live.map(stamp),
    // The newest removals: enough for any tab open meanwhile to learn of them.
    gone: entries
      .filter((e) => e.cells === null)
      .sort((a, b) => b.v - a.v)
      .slice(0, keptRemovals)
      .map(stamp),
    clock,
    savedAt,
    drafts: kept,
    ...(info ? { class: info } : {}),
    ...(runs ? { classRuns: runs } : {}),
    ...(taken ? { taken: taken.ids.map((id) => (id !== null && ids.has(id) ? id : null)), takenAt: taken.at } : {}),
  });
}

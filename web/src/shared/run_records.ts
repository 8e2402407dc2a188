// This device's record of runs, kept in the browser for the experiment's
// screen and the answer's class table alike: each run one row of text as the
// core wrote it (runRecordRow), newest last. The page never reads a row's
// cells; the answer's class table takes the rows in by its own paste rule.
const storageKey = 'numora-run-records';
// The names of the cells, as the core names them, kept beside the rows so
// that the answer page takes the rows in by those names.
const headerKey = 'numora-run-records-header';
// Where the answer's class table last took the runs: the row of each, as the
// engine gave it.
const takenKey = 'numora-run-records-taken';
// A class's lesson holds a few dozen runs; the limit only keeps a device
// that is never cleared from filling its storage.
const maxRecords = 1000;

export function loadRunRecords(): string[] {
  try {
    const kept: unknown = JSON.parse(localStorage.getItem(storageKey) ?? '[]');
    return Array.isArray(kept) ? kept.filter((r): r is string => typeof r === 'string') : [];
  } catch {
    return []; // storage refused or spoilt
  }
}

// Whether the rows could be kept.
export function saveRunRecords(header: string[], rows: string[]): boolean {
  try {
    localStorage.setItem(headerKey, JSON.stringify(header));
    const kept = rows.slice(-maxRecords);
    // The runs dropped from the front no longer have a place in the table.
    const dropped = rows.length - kept.length;
    const taken = loadTakenRuns();
    localStorage.setItem(storageKey, JSON.stringify(kept));
    saveTakenRuns(rows.length === 0 ? [] : taken.slice(dropped));
    return true;
  } catch {
    return false;
  }
}

// The rows as a spreadsheet takes them: the names of the cells, then a line
// per run.
export function runRecordsText(header: string[], rows: string[]): string {
  return [header.join('\t'), ...rows].join('\n') + '\n';
}

// This device's runs as a spreadsheet's copy holds them, for the answer's
// class table; null when there are none or their names were not kept.
export function recordedRunsText(): string | null {
  const rows = loadRunRecords();
  try {
    const header: unknown = JSON.parse(localStorage.getItem(headerKey) ?? 'null');
    if (rows.length === 0 || !Array.isArray(header) || !header.every((h) => typeof h === 'string')) return null;
    return runRecordsText(header, rows);
  } catch {
    return null;
  }
}

// The rows of the class table that hold this device's runs, in the record's
// order, from the last taking; empty when none were taken.
export function loadTakenRuns(): number[] {
  try {
    const kept: unknown = JSON.parse(localStorage.getItem(takenKey) ?? '[]');
    return Array.isArray(kept) ? kept.filter((r): r is number => Number.isInteger(r)) : [];
  } catch {
    return [];
  }
}

export function saveTakenRuns(placed: number[]): void {
  try {
    localStorage.setItem(takenKey, JSON.stringify(placed));
  } catch {
    // without the mark, the next taking compares nothing and takes every run
  }
}

// Whether this device keeps a record of runs: none at all, one that cannot
// be read (spoilt text, or the names of its cells lost), or the runs
// (how many).
export function runRecordsKept(): { kind: 'none' } | { kind: 'damaged' } | { kind: 'runs'; count: number } {
  let text: string | null;
  try {
    text = localStorage.getItem(storageKey);
  } catch {
    return { kind: 'none' };
  }
  if (text === null) return { kind: 'none' };
  const count = loadRunRecords().length;
  if (recordedRunsText() !== null) return { kind: 'runs', count };
  return count === 0 && /^\s*\[\s*\]\s*$/.test(text) ? { kind: 'none' } : { kind: 'damaged' };
}

// The class the answer page has open on this device: the class and day the
// experiment page's runs are recorded under, so that a class takes in only
// its own runs.
const ownerKey = 'numora-record-owner';

export interface RecordOwner {
  name: string;
  day: string;
}

export function loadRecordOwner(): RecordOwner {
  try {
    const kept = JSON.parse(localStorage.getItem(ownerKey) ?? 'null') as Partial<RecordOwner> | null;
    return {
      name: typeof kept?.name === 'string' ? kept.name : '',
      day: typeof kept?.day === 'string' ? kept.day : '',
    };
  } catch {
    return { name: '', day: '' };
  }
}

// Keeps the class open now; nothing when it is the one kept already.
export function saveRecordOwner(owner: RecordOwner): void {
  const was = loadRecordOwner();
  if (was.name === owner.name && was.day === owner.day) return;
  try {
    localStorage.setItem(ownerKey, JSON.stringify({ name: owner.name, day: owner.day }));
  } catch {
    // the runs are recorded under the class last kept
  }
}

// Hears the class now and whenever another page of this site changes it.
export function followRecordOwner(listener: (owner: RecordOwner) => void): void {
  listener(loadRecordOwner());
  window.addEventListener('storage', (event) => {
    if (event.key === ownerKey || event.key === null) listener(loadRecordOwner());
  });
}

// This device's record of runs, kept in the browser for the experiment's
// screen and the answer's class table alike: each run one row of text as the
// core wrote it (runRecordRow), newest last. The page never reads a row's
// cells; the answer's class table takes the rows in by its own paste rule.
const storageKey = 'numora-run-records';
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
export function saveRunRecords(rows: string[]): boolean {
  try {
    localStorage.setItem(storageKey, JSON.stringify(rows.slice(-maxRecords)));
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

// The runs this device hands in to its class, kept in the browser's storage
// from the moment a run ends until the server has answered for it, so that a
// reload, a closed tab or a lost network loses none. Each run carries an id
// made here once, which the server counts once however often it arrives.
// What a run carries (its record and trace) is the core's text, kept unread.

export type HandInState = 'waiting' | 'delivered' | 'refused';

export interface HandIn {
  id: string;
  // The class the run was made in (its join token): a run goes to no other.
  classToken: string;
  record: string; // the run's record row, as the core wrote it
  trace: string; // the run's trace (JSON), as the core wrote it
  state: HandInState;
  reason?: string; // the server's reason, for a refused run
}

const storageKey = 'numora-class-outbox';
// A lesson holds a few runs a device; the cap only keeps a device that is
// never cleared from filling its storage. Runs not yet delivered are never
// dropped for it.
const maxKept = 200;

function isHandIn(v: unknown): v is HandIn {
  if (typeof v !== 'object' || v === null) return false;
  const h = v as Record<string, unknown>;
  return (
    typeof h.id === 'string' &&
    typeof h.classToken === 'string' &&
    typeof h.record === 'string' &&
    typeof h.trace === 'string' &&
    (h.state === 'waiting' || h.state === 'delivered' || h.state === 'refused') &&
    (h.reason === undefined || typeof h.reason === 'string')
  );
}

// Every kept run, oldest first; a spoilt or refused store reads as empty.
export function loadOutbox(): HandIn[] {
  try {
    const kept: unknown = JSON.parse(localStorage.getItem(storageKey) ?? '[]');
    return Array.isArray(kept) ? kept.filter(isHandIn) : [];
  } catch {
    return [];
  }
}

// Whether the runs could be kept.
function saveOutbox(runs: HandIn[]): boolean {
  let kept = runs;
  if (kept.length > maxKept) {
    const settled = kept.filter((r) => r.state !== 'waiting').length;
    let drop = Math.min(settled, kept.length - maxKept);
    kept = kept.filter((r) => r.state === 'waiting' || drop-- <= 0);
  }
  try {
    localStorage.setItem(storageKey, JSON.stringify(kept));
    return true;
  } catch {
    return false;
  }
}

// Adds a run that has just ended, waiting to be handed in. Returns whether
// the browser kept it (a full or refused storage keeps it only while the page
// stays open).
export function addToOutbox(run: Omit<HandIn, 'state' | 'reason'>): boolean {
  const runs = loadOutbox();
  if (runs.some((r) => r.id === run.id)) return true;
  return saveOutbox([...runs, { ...run, state: 'waiting' }]);
}

// The server's answer for run id: written (delivered) or refused with its
// reason. An answer for a run not kept changes nothing.
export function settle(id: string, state: 'delivered' | 'refused', reason?: string): HandIn | null {
  const runs = loadOutbox();
  const run = runs.find((r) => r.id === id);
  if (!run) return null;
  if (run.state === state && reason === undefined) return run; // a repeated answer keeps the first's reason
  run.state = state;
  if (reason === undefined) delete run.reason;
  else run.reason = reason;
  saveOutbox(runs);
  return run;
}

// The runs of a class still waiting for the server's answer, oldest first.
export function waitingRuns(classToken: string): HandIn[] {
  return loadOutbox().filter((r) => r.classToken === classToken && r.state === 'waiting');
}

// The runs of one class, oldest first.
export function classRuns(classToken: string): HandIn[] {
  return loadOutbox().filter((r) => r.classToken === classToken);
}

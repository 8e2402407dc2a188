// The class table's rows and their place in the browser's store together:
// every write merges what another tab kept meanwhile first, and every text
// another tab keeps is merged in and, where this tab holds more, written
// back, so that every confirmed edit survives and all tabs end on the same
// rows. A damaged store is kept aside before anything overwrites it.
import type { KeptClass } from '../engine';
import type { ClassRun } from './class_engine';
import { keptText, laterThan, readKeptDoc, type ClassInfo, type KeptReader, type KeptRuns } from './kept_doc';
import { ClassRows, type CellReader, type Draft } from './rows';
import type { ClassStore } from './store';

// What the store held when the page came: a damaged text to tell about
// (aside: whether it could be kept aside), or nothing to tell.
export type Loaded = { damage: null } | { damage: KeptClass; text: string; aside: boolean };

export class KeptTable {
  readonly model: ClassRows;
  // The rows that hold this device's runs, by identity, from the last
  // taking, and that taking's version.
  taken: { ids: (string | null)[]; at: [number, string] } | null = null;
  // Set while a damaged store could not be kept aside: nothing overwrites it
  // until the teacher has seen the message.
  hold = false;
  // The class's name and day.
  info: ClassInfo | null = null;
  // The class's runs with every field, and as its file last held them.
  runs: KeptRuns | null = null;
  // The counts other tabs are typing, as last seen: kept beside this tab's.
  private others: Record<string, Draft> = {};

  constructor(
    private readonly store: ClassStore,
    private readonly engine: KeptReader & CellReader,
  ) {
    this.model = new ClassRows(store.tab, engine);
  }

  // The rows (by identity) that hold this device's runs now.
  setTaken(ids: (string | null)[]): void {
    this.taken = { ids, at: [this.model.version(), this.store.tab] };
  }

  setInfo(name: string, day: string): void {
    // Past the version of the name it replaces: a name set here after another tab's wins over it.
    const at = Math.max(this.model.version(), this.info?.at[0] ?? 0) + 1;
    this.info = { name, day, at: [at, this.store.tab] };
  }

  setRuns(runs: ClassRun[], saved: ClassRun[] = this.runs?.saved ?? []): void {
    // Past this tab's last setting too: a tick of a box twice over is two settings.
    const at = Math.max(this.model.version(), this.runs?.at[0] ?? 0) + 1;
    this.runs = { runs, saved, at: [at, this.store.tab] };
  }

  // Writes the rows; merged: whether another tab's rows came in first.
  keep(): { kept: boolean; merged: boolean } {
    if (this.hold) return { kept: false, merged: false };
    const now = this.store.read();
    // A damaged text written meanwhile (by hand, or by another program) is
    // kept aside before it is overwritten, as one found when the page came.
    if (now !== null && readKeptDoc(now, this.engine).damaged && this.store.damaged() === null)
      this.store.keepDamaged(now);
    const merged = now !== null && this.absorb(now);
    const m = this.model;
    const drafts = m.draft ? { ...this.others, [this.store.tab]: m.draft } : this.others;
    const text = keptText(m.allEntries(), m.version(), m.saved, m.savedAt, drafts, this.taken, this.info, this.runs);
    return { kept: this.store.write(text), merged };
  }

  // Another tab's text merged in: true when the rows shown changed.
  private absorb(text: string): boolean {
    const d = readKeptDoc(text, this.engine);
    if (d.damaged) return false;
    this.others = Object.fromEntries(Object.entries(d.drafts).filter(([tab]) => tab !== this.store.tab && tab !== ''));
    if (d.taken && (!this.taken || laterThan(d.takenAt, this.taken.at))) this.taken = { ids: d.taken, at: d.takenAt };
    const infoChanged = !!d.info && (!this.info || laterThan(d.info.at, this.info.at));
    if (infoChanged) this.info = d.info;
    const runsChanged = !!d.runs && (!this.runs || laterThan(d.runs.at, this.runs.at));
    if (runsChanged) this.runs = d.runs;
    return this.model.merge(d.entries, d.clock, d.kept.saved.rows, d.savedAt) || infoChanged || runsChanged;
  }

  // Hears another tab's writes: changed when the rows shown changed. Writes
  // back what this tab holds and the other's text lacks.
  followOtherTabs(listener: (changed: boolean) => void): void {
    this.store.onOtherTab((text) => {
      const d = text === null ? null : readKeptDoc(text, this.engine);
      if (d?.damaged) return;
      let changed = text !== null && this.absorb(text);
      const runsHere = !!this.runs && (!d?.runs || laterThan(this.runs.at, d.runs.at));
      if (!d || runsHere || !this.model.holdsNoMoreThan(d.entries, d.savedAt)) changed = this.keep().merged || changed;
      listener(changed);
    });
  }

  // The rows kept in this browser, read as far as they can be, and this
  // tab's count being typed before a reload.
  load(): Loaded {
    const text = this.store.read();
    if (text === null) return { damage: null };
    const d = readKeptDoc(text, this.engine);
    const m = this.model;
    m.merge(d.entries, d.clock, [], [0, '']);
    // In doubt, the rows count as not saved.
    m.saved = d.damaged ? [] : d.kept.saved.rows;
    m.savedAt = d.savedAt;
    this.taken = d.taken ? { ids: d.taken, at: d.takenAt } : null;
    this.info = d.info;
    this.runs = d.runs;
    if (d.damaged) {
      const aside = this.store.damaged() !== null || this.store.keepDamaged(text);
      this.hold = !aside;
      return { damage: d.kept, text, aside };
    }
    const earlier = this.store.earlierTab;
    this.others = Object.fromEntries(Object.entries(d.drafts).filter(([tab]) => tab !== earlier && tab !== ''));
    // A tab may have no draft.
    const drafts: Partial<Record<string, Draft>> = d.drafts;
    const mine = drafts[earlier ?? ''] ?? drafts[''];
    if (mine && m.indexOf(mine.id) >= 0) m.draft = mine;
    return { damage: null };
  }

  // A damaged text kept aside from an earlier visit, until the teacher closes its message.
  damagedEarlier(): { kept: KeptClass; text: string } | null {
    const text = this.store.damaged();
    return text === null ? null : { kept: readKeptDoc(text, this.engine).kept, text };
  }

  // The teacher has seen the damage: the text kept aside goes, and the rows are kept again.
  damageSeen(): { kept: boolean; merged: boolean } {
    this.store.dropDamaged();
    this.hold = false;
    return this.keep();
  }
}

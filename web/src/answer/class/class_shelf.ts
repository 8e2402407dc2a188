// The other classes kept on this device beside the one open: a new class
// puts the open one on the shelf instead of deleting it, and choosing a
// class from the shelf puts the open one there in its place. Each class is
// kept whole, as its store's text (kept_doc.ts: its rows, runs, what its
// file last held, its name and day), so that one read back is the class as
// it was left. Nothing leaves the open table unless the shelf was written.
import { el } from '../../shared/dom';
import { tr } from '../../shared/texts';
import type { ClassRow } from '../engine';
import { keptText, readKeptDoc, type KeptReader } from './kept_doc';
import type { KeptTable } from './kept_table';
import type { CellReader } from './rows';

const shelfKey = 'numora-answer-classes';
// As many classes as the engine's store of classes holds.
const maxClasses = 100;

export interface Shelf {
  box: HTMLElement;
  // Puts the open class on the shelf (nothing when it holds nothing); false
  // when the browser did not keep it, and then nothing may replace it.
  shelve(): boolean;
  // Shows the shelf's classes as they are now.
  show(): void;
}

function readShelf(): string[] {
  try {
    const kept: unknown = JSON.parse(localStorage.getItem(shelfKey) ?? '[]');
    return Array.isArray(kept) ? kept.filter((t): t is string => typeof t === 'string') : [];
  } catch {
    return [];
  }
}
function writeShelf(texts: string[]): boolean {
  try {
    localStorage.setItem(shelfKey, JSON.stringify(texts));
    return true;
  } catch {
    return false;
  }
}

// Whether a kept class is whole in the file it was last saved to.
const inItsFile = (d: ReturnType<typeof readKeptDoc>) =>
  !d.damaged &&
  JSON.stringify(d.kept.rows.rows) === JSON.stringify(d.kept.saved.rows) &&
  JSON.stringify(d.runs?.runs ?? []) === JSON.stringify(d.runs?.saved ?? []);

// title: the class's name and day as the engine writes them. chosen(rows,
// saved): the class taken off the shelf is now the open one (its rows and
// the rows its file held; kept holds its runs and name); refused(text):
// why a class could not be shelved or taken off.
export function classShelf(
  kept: KeptTable,
  engine: KeptReader & CellReader,
  title: (name: string, day: string) => string,
  chosen: (rows: ClassRow[], saved: ClassRow[]) => void,
  refused: (text: string) => void,
): Shelf {
  const select = el('select', { id: 'class-choice' });
  const label = el('label', { class: 'class-info-field', id: 'class-choice-label' });
  label.append(el('span', {}, tr('Other classes')), select);
  const named = (name: string, day: string) => title(name, day) || tr('A class without a name');

  // The open class as its store's text, or null when it holds nothing.
  function openText(): string | null {
    const m = kept.model;
    if (m.rows().every(([b, o]) => b === null && o === null) && !kept.runs?.runs.length) return null;
    const live = m.allEntries().filter((e) => e.cells !== null);
    return keptText(live, m.version(), m.saved, m.savedAt, {}, null, kept.info, kept.runs);
  }
  function shelve(): boolean {
    const text = openText();
    if (text === null) return true;
    let shelf = readShelf();
    // A full shelf lets go of its oldest class whose file holds it whole; none such, nothing goes.
    if (shelf.length >= maxClasses) {
      const saved = shelf.findIndex((t) => inItsFile(readKeptDoc(t, engine)));
      if (saved < 0) {
        refused(
          tr(
            'This browser keeps at most %1 classes, and none of them is saved in a file. Save the open class to a file first.',
            String(maxClasses),
          ),
        );
        return false;
      }
      shelf = shelf.filter((_, k) => k !== saved);
    }
    if (!writeShelf([...shelf, text])) {
      refused(
        tr(
          'The class could not be kept in this browser (its storage is full), so it was left open. Save it to a file first.',
        ),
      );
      return false;
    }
    show();
    return true;
  }
  function show() {
    const shelf = readShelf();
    select.replaceChildren(el('option', { value: '' }, named(kept.info?.name ?? '', kept.info?.day ?? '')));
    shelf.forEach((text, i) => {
      const d = readKeptDoc(text, engine);
      select.append(el('option', { value: String(i) }, named(d.info?.name ?? '', d.info?.day ?? '')));
    });
    select.value = '';
    label.hidden = shelf.length === 0;
  }
  select.addEventListener('change', () => {
    const i = Number(select.value);
    const shelf = readShelf();
    const text = select.value === '' ? undefined : shelf[i];
    if (text === undefined) {
      show();
      return;
    }
    // The open class goes where the chosen one was: nothing is lost if either write fails.
    const open = openText();
    const rest = shelf.filter((_, k) => k !== i);
    if (!writeShelf(open === null ? rest : [...rest, open])) {
      refused(
        tr(
          'The class could not be kept in this browser (its storage is full), so it was left open. Save it to a file first.',
        ),
      );
      show();
      return;
    }
    const d = readKeptDoc(text, engine);
    kept.setInfo(d.info?.name ?? '', d.info?.day ?? '');
    kept.setRuns(d.runs?.runs ?? [], d.runs?.saved ?? []);
    chosen(d.kept.rows.rows, d.kept.saved.rows);
    show();
  });
  window.addEventListener('storage', (event) => {
    if (event.key === shelfKey || event.key === null) show();
  });
  return { box: label, shelve, show };
}

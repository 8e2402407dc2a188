// The answer page's class rows without a browser: the model of rows with
// identities, merged between tabs; the store's text read back, old and
// damaged ones included; and what a paste would replace. Cells are read by
// the answer's engine in WebAssembly, as on the page.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { beforeAll, describe, it } from 'vitest';
import { fileURLToPath } from 'node:url';
import { keptText, readKeptDoc } from '../../src/answer/class/kept_doc.ts';
import { blockAt, ClassRows, overwritten } from '../../src/answer/class/rows.ts';
import { AnswerEngine } from '../../src/answer/engine.ts';

const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = process.env.NUMORA_BUILD_DIR || join(webDir, '../build');

let engine;
beforeAll(async () => {
  engine = await AnswerEngine.instantiate(readFileSync(join(buildDir, 'web/generated/answer.wasm')));
});

// A tab's table as its store's text, and the text merged into another tab.
const textOf = (m) => keptText(m.allEntries(), m.version(), m.saved, m.savedAt, {}, null);
function hear(m, text) {
  const d = readKeptDoc(text, engine);
  return m.merge(d.entries, d.clock, d.kept.saved.rows, d.savedAt);
}
// Tabs that each start from the same stored rows.
function tabsOn(rows, names) {
  const first = new ClassRows('seed', engine);
  first.setRows(rows);
  const text = textOf(first);
  return names.map((n) => {
    const m = new ClassRows(n, engine);
    hear(m, text);
    return m;
  });
}
// The edits of each tab made at once, each against the rows it had, then
// every tab's text heard by every other tab in the given order until none
// holds more: as a browser's storage events arrive.
function converge(tabs, order) {
  for (let round = 0; round < 5; ++round) {
    let quiet = true;
    for (const [from, to] of order) {
      const text = textOf(tabs[from]);
      hear(tabs[to], text);
      const d = readKeptDoc(text, engine);
      if (!tabs[to].holdsNoMoreThan(d.entries, d.savedAt)) quiet = false;
    }
    if (quiet) return;
  }
}
const all3 = [
  [0, 1],
  [2, 1],
  [1, 0],
  [0, 2],
  [1, 2],
  [2, 0],
];

describe('the class rows of tabs that edit at once', () => {
  const edits = [
    {
      name: 'three tabs type into three rows',
      start: [
        [1, 2],
        [3, 4],
        [5, 6],
      ],
      do: [(m) => m.type(m.ids()[0], 0, '7'), (m) => m.type(m.ids()[1], 1, '８'), (m) => m.type(m.ids()[2], 0, '')],
      want: [
        [7, 2],
        [3, 8],
        [null, 6],
      ],
    },
    {
      name: 'three tabs add a row each, and one removes another row',
      start: [[1, 2]],
      do: [
        (m) => m.setRows([...m.rows(), [9, null]]),
        (m) => m.setRows([...m.rows(), [null, 4]]),
        (m) => {
          m.removeRow(m.ids()[0]);
          m.setRows([...m.rows(), [5, 5]]);
        },
      ],
      want: [
        [9, null],
        [null, 4],
        [5, 5],
      ],
      sorted: true,
    },
    {
      name: 'a new class in one tab while another types: the typed count survives in the new class',
      start: [[1, 2]],
      do: [(m) => m.replaceAll([], true), (m) => m.setRows([...m.rows(), [6, 6]]), () => {}],
      want: [[6, 6]],
    },
    {
      name: 'the same row edited in two tabs: one edit wins, in every tab',
      start: [[1, 2]],
      do: [(m) => m.type(m.ids()[0], 0, '3'), (m) => m.type(m.ids()[0], 0, '4'), () => {}],
      oneOf: [[[3, 2]], [[4, 2]]],
    },
  ];
  for (const c of edits) {
    it(c.name, () => {
      const tabs = tabsOn(c.start, ['a', 'b', 'c']);
      c.do.forEach((edit, i) => edit(tabs[i]));
      converge(tabs, all3);
      const shown = tabs.map((t) => (c.sorted ? [...t.rows()].sort() : t.rows()));
      for (const s of shown) assert.deepEqual(s, shown[0], 'every tab shows the same rows');
      if (c.want) assert.deepEqual(shown[0], c.sorted ? [...c.want].sort() : c.want);
      else
        assert.ok(
          c.oneOf.some((w) => JSON.stringify(w) === JSON.stringify(shown[0])),
          JSON.stringify(shown[0]),
        );
    });
  }

  it('undoes a removal and a taking by identity, and a merge elsewhere keeps the undone rows', () => {
    const [a, b] = tabsOn(
      [
        [1, 2],
        [3, 4],
      ],
      ['a', 'b'],
    );
    const gone = a.ids()[0];
    a.removeRow(gone);
    hear(b, textOf(a));
    assert.deepEqual(b.rows(), [[3, 4]]);
    a.undo();
    assert.deepEqual(a.rows(), [
      [1, 2],
      [3, 4],
    ]);
    assert.equal(a.ids()[0], gone, 'the row comes back as itself');
    hear(b, textOf(a));
    assert.deepEqual(b.rows(), a.rows());
    a.redo();
    assert.deepEqual(a.rows(), [[3, 4]]);
  });
});

describe('the rows as kept in the store', () => {
  const stores = [
    {
      name: 'an older store without identities: named by places, the same in every tab',
      text: '{"rowCount":2,"rows":[[3,5],[7,null]],"savedCount":2,"saved":[[3,5],[7,null]]}',
      rows: [
        [3, 5],
        [7, null],
      ],
      ids: ['kept.0', 'kept.1'],
      damaged: false,
      drafts: {},
    },
    {
      name: "an older page's count being typed, by its row",
      text: '{"rows":[[3,5]],"saved":[],"editing":{"row":0,"lane":1,"text":"8"}}',
      rows: [[3, 5]],
      ids: ['kept.0'],
      damaged: false,
      drafts: { '': { id: 'kept.0', lane: 1, text: '8' } },
    },
    {
      name: 'a count being typed at row −1 is no count being typed',
      text: '{"rows":[[3,5]],"saved":[[3,5]],"editing":{"row":-1,"lane":0,"text":"8"}}',
      rows: [[3, 5]],
      ids: ['kept.0'],
      damaged: false,
      drafts: {},
    },
    {
      name: 'identities that do not match the rows are not trusted',
      text: '{"rows":[[3,5],[1,1]],"saved":[],"ids":[["x",0,1,"t"]]}',
      rows: [
        [3, 5],
        [1, 1],
      ],
      ids: ['kept.0', 'kept.1'],
      damaged: false,
      drafts: {},
    },
    {
      name: 'a cut store: the rows the engine read, named by places',
      text: '{"rowCount":3,"rows":[[3,5],[7,8],[9,',
      rows: [
        [3, 5],
        [7, 8],
      ],
      ids: ['kept.0', 'kept.1'],
      damaged: true,
      drafts: {},
    },
  ];
  for (const c of stores) {
    it(c.name, () => {
      const d = readKeptDoc(c.text, engine);
      assert.equal(d.damaged, c.damaged);
      const live = d.entries.filter((e) => e.cells !== null);
      assert.deepEqual(
        live.map((e) => e.cells),
        c.rows,
      );
      assert.deepEqual(
        live.map((e) => e.id),
        c.ids,
      );
      assert.deepEqual(d.drafts, c.drafts);
    });
  }

  it('reads back what it writes: identities, removals, the saving and the taken runs', () => {
    const m = new ClassRows('t', engine);
    m.setRows([
      [1, 2],
      [3, null],
    ]);
    m.markSaved(m.rows());
    m.removeRow(m.ids()[0]);
    const taken = { ids: [m.ids()[0], null], at: [m.version(), 't'] };
    const info = { name: '2年3組', day: '2027-01-14', at: [m.version(), 't'] };
    const text = keptText(
      m.allEntries(),
      m.version(),
      m.saved,
      m.savedAt,
      { t: { id: m.ids()[0], lane: 1, text: '4' } },
      taken,
      info,
    );
    const d = readKeptDoc(text, engine);
    assert.equal(d.damaged, false);
    const byId = (es) => [...es].sort((x, y) => (x.id < y.id ? -1 : 1));
    assert.deepEqual(byId(d.entries), byId(m.allEntries()));
    assert.deepEqual(d.kept.rows.rows, [[3, null]]);
    assert.deepEqual(d.kept.saved.rows, [
      [1, 2],
      [3, null],
    ]);
    assert.deepEqual(d.savedAt, m.savedAt);
    assert.deepEqual(d.taken, taken.ids);
    assert.deepEqual(d.takenAt, taken.at);
    assert.deepEqual(d.info, info);
    assert.deepEqual(d.drafts, { t: { id: m.ids()[0], lane: 1, text: '4' } });
  });

  it('adds rows below the rows of an older store, and below every row another tab added', () => {
    const m = new ClassRows('t', engine);
    hear(m, '{"rows":[[1,null],[null,2],[3,3]],"saved":[]}');
    m.setRows([...m.rows(), [9, null]]);
    m.addRow();
    assert.deepEqual(m.rows(), [
      [1, null],
      [null, 2],
      [3, 3],
      [9, null],
      [null, null],
    ]);
    const other = new ClassRows('u', engine);
    hear(other, textOf(m));
    other.setRows([...other.rows(), [4, 4]]);
    assert.deepEqual(other.rows().at(-1), [4, 4]);
  });

  it('keeps a draft only while its row is there, so a removed row leaves nothing unsaved', () => {
    const m = new ClassRows('t', engine);
    m.setRows([[1, 2]]);
    m.markSaved(m.rows());
    m.draft = { id: m.ids()[0], lane: 0, text: '5' };
    assert.equal(m.unsaved(), true);
    m.draft = { id: 'gone', lane: 0, text: '5' };
    assert.equal(m.unsaved(), false);
  });
});

describe('what a paste would change', () => {
  const cases = [
    { name: 'into empty cells', before: [[1, null]], next: [[1, 2]], at: [0, 1], replaced: 0 },
    { name: 'the box itself only', before: [[1, 2]], next: [[1, 3]], at: [0, 1], replaced: 0 },
    {
      name: 'counts below the box',
      before: [
        [1, 2],
        [3, 4],
      ],
      next: [
        [1, 7],
        [3, 9],
      ],
      at: [0, 1],
      replaced: 1,
    },
    { name: 'a count emptied', before: [[1, 2]], next: [[1, null]], at: [0, 0], replaced: 1 },
    {
      name: 'rows added past the end',
      before: [[1, 2]],
      next: [
        [1, 2],
        [5, 5],
      ],
      at: [0, 0],
      replaced: 0,
    },
  ];
  for (const c of cases) it(c.name, () => assert.equal(overwritten(c.before, c.next, c.at[0], c.at[1]), c.replaced));

  const blocks = [
    {
      name: 'a block of two found',
      rows: [
        [1, 2],
        [9, null],
        [null, 6],
      ],
      block: [
        [9, null],
        [null, 6],
      ],
      at: 1,
    },
    {
      name: 'the rows in another order',
      rows: [
        [null, 6],
        [9, null],
      ],
      block: [
        [9, null],
        [null, 6],
      ],
      at: -1,
    },
    { name: 'one row is never called the same block', rows: [[5, null]], block: [[5, null]], at: -1 },
  ];
  for (const c of blocks) it(c.name, () => assert.equal(blockAt(c.rows, c.block), c.at));
});

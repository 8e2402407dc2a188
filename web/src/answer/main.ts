// The answer page: the board with draggable walkers and keyboard entry, the
// expected values as labelled bars with the sentence, and the map, where a
// click moves the dog. Every figure comes from the engine in a worker; this
// file only draws what it is given and keeps the newest choice.
import reachSvg from '../../../docs/reach_middle_corner.svg?raw';
import '../font.css';
import './answer.css';
import plainWasmUrl from '../../generated/answer.wasm?url';
import simdWasmUrl from '../../generated/answer-simd.wasm?url';
import { hasSimd128, moduleBytes } from '../wasm';
import { classResults } from './class_results';
import { el } from './dom';
import {
  AnswerEngine,
  type AnswerFigures,
  type MapFigures,
  type RaceSlice,
  type Ticks,
  type WatchedSlice,
  type WatchedSpeed,
} from './engine';
import { tr } from './texts';
import type { Request } from './worker';
import EngineWorker from './worker.ts?worker';
import { must } from '../must';

// Why waiting in the middle is easy to reach: the points one step from the
// waiter, 8 in the middle of a board, 3 in a corner. The picture has no
// words; its caption is the page's text.
function reachPicture(): HTMLElement {
  const caption = tr(
    'Waiting in the middle, he can be reached in one step from 8 points; waiting in a corner, from only 3.',
  );
  const figure = el('figure', { class: 'why-picture', id: 'why-picture' });
  const picture = el('div', { class: 'why-drawing', role: 'img', 'aria-label': caption });
  picture.innerHTML = reachSvg;
  figure.append(picture, el('figcaption', { 'aria-hidden': 'true' }, caption));
  return figure;
}

type Point = [number, number];
type OmitId<T> = T extends unknown ? Omit<T, 'id'> : never;
type Ask = OmitId<Request>;
const svgNs = 'http://www.w3.org/2000/svg';
const both = '#3465a4';
const waiting = '#e67e22';

const state = { momo: [4, 4] as Point, dog: [6, 4] as Point };
// numora.html carries only the plain build, which every browser runs, so
// that the one file does not carry the engine twice.
const wasmUrl = hasSimd128 && !__SINGLE_FILE__ ? simdWasmUrl : plainWasmUrl;
const engineUrl = new URL(wasmUrl, location.href).href;

// One worker for the figures and one for the map, so a map being computed
// never holds back the figures; each keeps only its newest request's answer.
// A worker computes one request at a time: a request made while it is busy
// waits, and a newer one replaces it before it is ever computed, so that
// quick moves cost one computation, not one each.
function channel<T>(onResult: (result: T) => void) {
  const worker = new EngineWorker();
  let latest = 0;
  let started = false;
  let busy = false;
  let waiting: Ask | undefined;
  const send = (request: Ask) => {
    latest += 1;
    busy = true;
    // The module's URL once: in numora.html it is the whole module.
    worker.postMessage({ wasmUrl: started ? undefined : engineUrl, request: { ...request, id: latest } });
    started = true;
  };
  worker.onmessage = (e: MessageEvent<{ id: number; result?: T; error?: string }>) => {
    busy = false;
    if (waiting) {
      const next = waiting;
      waiting = undefined;
      send(next);
      return; // this answer is to a request since replaced
    }
    if (e.data.id !== latest) return; // an older choice's answer
    if (e.data.error) console.error(e.data.error);
    else onResult(e.data.result as T);
  };
  return {
    ask(request: Ask) {
      if (busy) waiting = request;
      else send(request);
    },
    // Any answer still on its way is dropped, and any request still waiting.
    drop() {
      latest += 1;
      waiting = undefined;
    },
  };
}

function svg(tag: string, attrs: Record<string, string | number> = {}, text = '') {
  const e = document.createElementNS(svgNs, tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  if (text) e.textContent = text;
  return e;
}
const fixed = (v: number, d: number) => v.toFixed(d);

// The lattice with Momotaro's and the dog's marks on it: the board here, and
// the race's two lanes.
function latticeBoard(attrs: Record<string, string>) {
  const b = svg('svg', { viewBox: '-0.6 -0.6 11.2 11.2', ...attrs }) as SVGSVGElement;
  for (let i = 0; i <= 10; ++i) {
    b.append(
      svg('line', { x1: 0, y1: i, x2: 10, y2: i, class: 'grid' }),
      svg('line', { x1: i, y1: 0, x2: i, y2: 10, class: 'grid' }),
    );
  }
  const mark = (label: string, colour: string, markAttrs: Record<string, string | number> = {}) => {
    const g = svg('g', { 'data-walker': label, ...markAttrs });
    g.append(
      svg('circle', { r: 0.45, fill: colour }),
      svg('text', { 'text-anchor': 'middle', 'dominant-baseline': 'central', class: 'walker-label' }, label),
    );
    b.append(g);
    return g as SVGGElement;
  };
  return { board: b, mark };
}
// Builds the whole page into root and starts its engines: the answer page's
// own entry, and the answer screen of the experiment's page on its first
// showing. experiment is the address of the way back.
export function answerPage(root: HTMLElement, experiment = './index.html'): void {
  // ---- The page's frame.
  // The heading, and the way back: the experiment's page on the site, its
  // screen in numora.html.
  const title = el('header', { class: 'title' });
  title.append(
    el('h1', {}, tr('The meeting experiment — the answer')),
    el('a', { id: 'experiment-link', href: experiment }, tr('Back to the experiment')),
  );
  root.append(title);
  const boardPanel = el('section', { class: 'panel', 'aria-labelledby': 'board-title' });
  const answerPanel = el('section', { class: 'panel', 'aria-labelledby': 'answer-title' });
  const mapPanel = el('section', { class: 'panel map-panel', 'aria-labelledby': 'map-title' });
  const racePanel = el('section', { class: 'panel race-panel', 'aria-labelledby': 'race-title' });
  const classPanel = el('section', {
    class: 'panel class-panel',
    id: 'class-results',
    'aria-labelledby': 'class-title',
  });
  root.append(boardPanel, answerPanel, mapPanel, racePanel, classPanel);

  // ---- The board: walkers dragged with a pointer or moved with the arrow keys, and the entry boxes.
  boardPanel.append(el('h2', { id: 'board-title' }, tr('Starting points')));
  const { board, mark } = latticeBoard({ class: 'board', role: 'group', 'aria-label': tr('Starting points') });
  const walker = (name: string, label: string, colour: string) =>
    mark(label, colour, {
      class: 'walker',
      tabindex: 0,
      role: 'slider',
      'aria-label': name,
      'aria-valuemin': 0,
      'aria-valuemax': 10,
    });
  const momoMark = walker(tr('Momotaro here'), '桃', waiting);
  const dogMark = walker(tr('The dog here'), '犬', both);
  boardPanel.append(board);

  const entry = (label: string, id: string) => {
    const box = el('label', { class: 'entry' }, label);
    // Each box named for itself: the label alone names only the first.
    const x = el('input', {
      type: 'number',
      min: '0',
      max: '10',
      step: '1',
      id: `${id}-x`,
      inputmode: 'numeric',
      'aria-label': `${label}: x`,
    }) as HTMLInputElement;
    const y = el('input', {
      type: 'number',
      min: '0',
      max: '10',
      step: '1',
      id: `${id}-y`,
      inputmode: 'numeric',
      'aria-label': `${label}: y`,
    }) as HTMLInputElement;
    box.append(x, y);
    boardPanel.append(box);
    return [x, y] as const;
  };
  const momoInputs = entry(tr('Momotaro (x, y)'), 'momo');
  const dogInputs = entry(tr('The dog (x, y)'), 'dog');

  function latticePoint(event: PointerEvent): Point {
    const p = new DOMPoint(event.clientX, event.clientY).matrixTransform(
      must(board.getScreenCTM(), 'the board on screen').inverse(),
    );
    return [Math.min(10, Math.max(0, Math.round(p.x))), Math.min(10, Math.max(0, Math.round(p.y)))];
  }
  for (const [mark, who] of [
    [momoMark, 'momo'],
    [dogMark, 'dog'],
  ] as const) {
    mark.addEventListener('pointerdown', (e) => {
      mark.setPointerCapture(e.pointerId);
      e.preventDefault();
    });
    mark.addEventListener('pointermove', (e) => {
      if (mark.hasPointerCapture(e.pointerId)) choose(who, latticePoint(e));
    });
    mark.addEventListener('keydown', (e) => {
      const [x, y] = state[who];
      const moves: Record<string, Point> = {
        ArrowLeft: [x - 1, y],
        ArrowRight: [x + 1, y],
        ArrowUp: [x, y - 1],
        ArrowDown: [x, y + 1],
      };
      const to = moves[e.key];
      if (!to) return;
      e.preventDefault();
      choose(who, [Math.min(10, Math.max(0, to[0])), Math.min(10, Math.max(0, to[1]))]);
    });
  }
  for (const [inputs, who] of [
    [momoInputs, 'momo'],
    [dogInputs, 'dog'],
  ] as const) {
    for (const input of inputs) {
      input.addEventListener('change', () => {
        // Full-width digits from a Japanese input method read as their ASCII
        // twins; anything but digits (an emptied box, 1e1, あ, which a number
        // box hands over as empty) is refused, not read as 0.
        const read = (i: HTMLInputElement) => {
          const text = i.value.trim().replace(/[０-９]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0));
          return /^[0-9]{1,2}$/.test(text) ? Number(text) : NaN;
        };
        const x = read(inputs[0]),
          y = read(inputs[1]);
        if (Number.isInteger(x) && Number.isInteger(y) && x >= 0 && x <= 10 && y >= 0 && y <= 10) choose(who, [x, y]);
        else showPoints(); // refused: the boxes show the points again
      });
    }
  }

  // ---- The answer: the starting points it is for, two bars, the ratio, the
  // figures in seconds and in steps, the conclusion and why it comes out so.
  answerPanel.append(el('h2', { id: 'answer-title' }, tr('The answer: expected meetings in one 180-second run')));
  // 期待値 is a word a class may not know yet: said once in plain words.
  const gloss = el(
    'p',
    { class: 'answer-gloss', id: 'answer-gloss' },
    tr('The expected value: how many times they meet in one run on average, when the run is repeated many times.'),
  );
  const pointsLine = el('p', { class: 'answer-points', id: 'answer-points' });
  const bars = svg('svg', {
    viewBox: '0 0 400 230',
    class: 'bars',
    role: 'img',
    'aria-label': tr('computing…'),
  }) as SVGSVGElement;
  const ratioLine = el('p', { class: 'ratio', 'aria-live': 'polite' });
  const sentence = el('p', { class: 'sentence', id: 'sentence', 'aria-live': 'polite' }, tr('computing…'));
  const perStep = el('table', { class: 'per-step', id: 'answer-figures' });
  const why = el('section', { class: 'why', id: 'why', 'aria-labelledby': 'why-title' });
  answerPanel.append(gloss, pointsLine, bars, ratioLine, perStep, sentence, why);

  function drawBars(f: AnswerFigures, ticks: Ticks) {
    bars.replaceChildren();
    const left = 60,
      right = 390,
      top = 28,
      bottom = 190;
    const top_ = ticks.values[ticks.values.length - 1];
    const y = (v: number) => bottom - (v / top_) * (bottom - top);
    for (const t of ticks.values) {
      bars.append(
        svg('line', { x1: left, x2: right, y1: y(t), y2: y(t), class: 'tick-line' }),
        svg(
          'text',
          { x: left - 6, y: y(t), class: 'tick', 'text-anchor': 'end', 'dominant-baseline': 'central' },
          fixed(t, ticks.decimals),
        ),
      );
    }
    const rows: [string, number, string][] = [
      [tr('when both move'), f.both.meetingsPerRun, both],
      [tr('when one moves'), f.one.meetingsPerRun, waiting],
    ];
    rows.forEach(([name, value, colour], i) => {
      const x = left + 30 + i * 160,
        w = 110;
      bars.append(
        svg('rect', { x, y: y(value), width: w, height: bottom - y(value), fill: colour }),
        svg('text', { x: x + w / 2, y: y(value) - 4, class: 'value', 'text-anchor': 'middle' }, fixed(value, 2)),
        svg('text', { x: x + w / 2, y: bottom + 22, class: 'name', 'text-anchor': 'middle' }, name),
      );
    });
    bars.setAttribute(
      'aria-label',
      `${tr('The answer: expected meetings in one 180-second run')}: ${rows.map(([n, v]) => `${n} ${fixed(v, 2)}`).join('、')}`,
    );
  }

  function showFigures({
    figures: f,
    ticks,
    raceTicks,
    countTicks,
  }: {
    figures: AnswerFigures;
    ticks: Ticks;
    raceTicks: Ticks;
    countTicks: Ticks;
  }) {
    drawBars(f, ticks);
    // The race's histogram: its dashed lines, and its scales while it has no run.
    race.expected = [f.both.meetingsPerRun, f.one.meetingsPerRun];
    race.empty = { ticks: raceTicks, countTicks };
    if (race.runs === 0) Object.assign(race, race.empty);
    drawRace();
    ratioLine.textContent =
      f.ratio === null ? '' : tr('Searching together meets %1 times as often per run.', fixed(f.ratio, 2));
    pointsLine.textContent = tr(
      'Starting points: Momotaro (%1, %2), the dog (%3, %4).',
      ...[...f.momo, ...f.dog].map(String),
    );
    const s = f.sentence;
    sentence.textContent = tr(
      s.join,
      tr(s.clock, s.secondsBoth, s.secondsOne),
      tr(s.effort, s.stepsBoth, s.stepsOne),
      tr(s.place),
    );
    why.replaceChildren(el('h3', { id: 'why-title' }, tr(f.whyTitle)));
    const points = el('ul');
    for (const [heading, body] of f.why) {
      const item = el('li');
      item.append(el('strong', {}, tr(heading)), ' ', tr(body));
      points.append(item);
    }
    why.append(points, reachPicture());
    // Each measure's long name on a line of its own above its two figures,
    // so that on a narrow panel it wraps as a phrase and the modes' names
    // above the figures stay whole.
    perStep.replaceChildren();
    const head = el('thead');
    const names = el('tr');
    names.append(
      el('td'),
      el('th', { scope: 'col' }, tr('when both move')),
      el('th', { scope: 'col' }, tr('when one moves')),
    );
    head.append(names);
    perStep.append(head);
    for (const [name, a, b] of [
      [
        tr('seconds to the first meeting'),
        fixed(f.both.expectedSecondsToMeet, 1),
        fixed(f.one.expectedSecondsToMeet, 1),
      ],
      [tr('steps to the first meeting'), fixed(f.both.expectedStepsToMeet, 1), fixed(f.one.expectedStepsToMeet, 1)],
      [
        tr('meetings per 1000 steps in the long run'),
        fixed(f.both.meetingsPer1000Steps, 2),
        fixed(f.one.meetingsPer1000Steps, 2),
      ],
    ]) {
      const group = el('tbody');
      const title = el('tr');
      title.append(el('th', { scope: 'rowgroup', colspan: '3' }, name));
      const figures = el('tr');
      figures.append(el('td'), el('td', {}, a), el('td', {}, b));
      group.append(title, figures);
      perStep.append(group);
    }
    document.body.dataset.figures = `${f.momo} ${f.dog}`;
    markReady();
  }

  // ---- The map: every start of the dog, shaded by the ratio; a click moves the dog.
  mapPanel.append(el('h2', { id: 'map-title' }, tr('The map')));
  const map = svg('svg', {
    viewBox: '-1.5 -1.5 13 13',
    class: 'map',
    role: 'group',
    'aria-label': tr('computing the map…'),
  }) as SVGSVGElement;
  mapPanel.append(
    map,
    el(
      'p',
      { class: 'map-help' },
      tr(
        'Each cell is a starting point of the dog; M is Momotaro\'s. Blue: "when both move" meets more often in one run; the darker, the more. The letter: the mode that meets sooner per step walked, B when both move, W when one moves. Click a cell to move the dog there.',
      ),
    ),
  );
  let mapFigures: MapFigures | undefined;

  function shade(ratio: number | null, low: number, high: number) {
    if (ratio === null) return both;
    // As the desktop's map: towards the colour of the way that meets more
    // often, spread over the map's range from light to full.
    const end = ratio >= 1 ? [52, 101, 164] : [230, 126, 34];
    const spread = high > low ? Math.min(1, Math.max(0, (ratio - low) / (high - low))) : 1;
    const a = 0.25 + 0.75 * (ratio >= 1 ? spread : 1 - spread);
    return `rgb(${end.map((c) => Math.round(255 + (c - 255) * a)).join(',')})`;
  }

  // The keyboard on the map: Tab reaches one cell (the dog's at first), the
  // arrow keys move among the cells, Enter or Space chooses one as a click.
  map.addEventListener('keydown', (e) => {
    const cell = (e.target as Element).closest('g.cell') as SVGGElement | null;
    if (!cell) return;
    if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      cell.dispatchEvent(new MouseEvent('click', { bubbles: true }));
      return;
    }
    const step = (
      { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] } as Record<string, Point>
    )[e.key];
    if (!step) return;
    e.preventDefault();
    const x = Math.min(10, Math.max(0, Number(cell.dataset.x) + step[0]));
    const y = Math.min(10, Math.max(0, Number(cell.dataset.y) + step[1]));
    const next = map.querySelector<SVGGElement>(`g.cell[data-x="${x}"][data-y="${y}"]`);
    if (!next) return;
    cell.setAttribute('tabindex', '-1');
    next.setAttribute('tabindex', '0');
    next.focus();
  });

  // The dog's cell, outlined: moved, not redrawn, when only the dog moves.
  const chosen = svg('rect', { width: 0.92, height: 0.92, class: 'chosen' });
  function moveChosen() {
    chosen.setAttribute('x', String(state.dog[0] - 0.46));
    chosen.setAttribute('y', String(state.dog[1] - 0.46));
  }

  function drawMap() {
    if (!mapFigures) return;
    const [momoX, momoY] = mapFigures.momo;
    map.replaceChildren();
    const ratios = mapFigures.cells.map((c) => c[4]).filter((r): r is number => r !== null);
    const low = Math.min(...ratios),
      high = Math.max(...ratios);
    mapFigures.cells.forEach(([b, o, sb, so, ratio, faster], i) => {
      const x = i % 11,
        y = Math.floor(i / 11);
      const isMomo = x === momoX && y === momoY;
      const letter = isMomo ? tr('M') : faster === 'one' ? tr('W') : faster === 'both' ? tr('B') : '=';
      const dogHere = x === state.dog[0] && y === state.dog[1];
      const g = svg('g', {
        class: 'cell',
        role: 'button',
        tabindex: dogHere ? 0 : -1,
        'data-x': x,
        'data-y': y,
        'aria-label': `${x},${y}: ${tr('when both move')} ${fixed(b, 2)}、${tr('when one moves')} ${fixed(o, 2)}、${tr('steps to the first meeting')} ${fixed(sb, 1)} / ${fixed(so, 1)}`,
      });
      g.append(
        svg('rect', { x: x - 0.5, y: y - 0.5, width: 1, height: 1, fill: shade(ratio, low, high), class: 'cell-box' }),
        svg('text', { x, y, 'text-anchor': 'middle', 'dominant-baseline': 'central', class: 'cell-letter' }, letter),
      );
      g.addEventListener('click', () => {
        if (!isMomo) choose('dog', [x, y]);
      });
      map.append(g);
    });
    map.append(chosen);
    moveChosen();
    for (const v of [0, 5, 10]) {
      map.append(
        svg('text', { x: v, y: -1, class: 'axis', 'text-anchor': 'middle', 'dominant-baseline': 'central' }, String(v)),
        svg('text', { x: -1, y: v, class: 'axis', 'text-anchor': 'middle', 'dominant-baseline': 'central' }, String(v)),
      );
    }
    map.setAttribute('aria-label', `${tr('The map')}: ${mapFigures.momo}`);
    document.body.dataset.map = String(mapFigures.momo);
    markReady();
  }

  // Ready for a user (and a test) once the first figures and the first map are shown.
  function markReady() {
    if (document.body.dataset.figures && document.body.dataset.map) document.documentElement.dataset.ready = '';
  }

  // ---- The race: paired runs of both modes from the chosen points, played by
  // the engine in the worker, counted as they come (the counts alone are kept).
  // At the watched speeds the engine plays the clock steps the page's clock
  // says are due, and both lanes' walkers are shown where it puts them; at the
  // fastest it plays slices of whole runs. Run i is the same run at any speed.
  racePanel.append(el('h2', { id: 'race-title' }, tr('The race')));
  const speedChoice = el('select', { class: 'race-speed', 'aria-label': tr('Speed') }) as HTMLSelectElement;
  const kFastest = 3; // the last choice: whole runs
  [
    tr('as in the experiment (a step every 0.2 s)'),
    tr('10 times as fast'),
    tr('100 times as fast'),
    tr('as fast as possible'),
  ].forEach((name, i) => speedChoice.append(el('option', { value: String(i) }, name)));
  const raceButton = el('button', { type: 'button', class: 'race-button' }, tr('Start')) as HTMLButtonElement;
  const resetButton = el('button', { type: 'button' }, tr('Reset')) as HTMLButtonElement;
  const raceCount = el('span', { class: 'race-count', 'aria-live': 'polite' });
  const histogram = svg('svg', { viewBox: '0 0 600 262', class: 'histogram', role: 'img' }) as SVGSVGElement;
  const controls = el('div', { class: 'race-controls' });
  controls.append(speedChoice, raceButton, resetButton, raceCount);
  // Each lane: its mode's name, a board with its walkers, its run's clock and meetings.
  const lanes = (
    [
      [tr('when both move'), 'both'],
      [tr('when one moves'), 'one'],
    ] as const
  ).map(([name, id]) => {
    const box = el('figure', { class: 'race-lane', id: `race-lane-${id}` });
    const { board: laneBoard, mark: laneMark } = latticeBoard({ class: 'lane-board', role: 'img', 'aria-label': name });
    const status = el('figcaption', { class: 'lane-status' });
    box.append(el('div', { class: 'lane-name' }, name), laneBoard, status);
    return { box, momo: laneMark('桃', waiting), dog: laneMark('犬', both), status };
  });
  const raceBody = el('div', { class: 'race-body' });
  raceBody.append(lanes[0].box, histogram, lanes[1].box);
  racePanel.append(controls, raceBody);
  const race = {
    running: false,
    seed: [0, 1] as Point,
    runs: 0,
    both: [] as number[],
    one: [] as number[],
    ticks: undefined as Ticks | undefined,
    countTicks: undefined as Ticks | undefined, // the scale of runs
    empty: undefined as { ticks: Ticks; countTicks: Ticks } | undefined, // the scales before the first run
    expected: undefined as [number, number] | undefined, // each mode's expected meetings, the dashed lines
    speed: 0,
    asking: false, // a request of the race is on its way or waits for the next frame
    resumed: true, // the next watched request owes no steps for the time before it
    lanes: undefined as WatchedSlice['lanes'] | undefined, // undefined: both lanes at the starting points
  };
  const kSlice = 200; // runs of each mode per request at the fastest: a few tens of milliseconds in the worker

  // Sets only what changed: at the fastest speed the lanes stand still while
  // slices arrive many times a second, and each write would cost a layout.
  const setIfChanged = (e: Element, name: string, value: string) => {
    if (e.getAttribute(name) !== value) e.setAttribute(name, value);
  };
  function drawLanes() {
    const watched = race.speed !== kFastest;
    const start = [...state.momo, ...state.dog, 0, 0];
    lanes.forEach((lane, i) => {
      // At the fastest no run is watched: the walkers stand where every run
      // starts, and the lane tells how many runs have ended.
      const [mx, my, dx, dy, seconds, meetings] = watched ? (race.lanes?.[i] ?? start) : start;
      setIfChanged(lane.momo, 'transform', `translate(${mx} ${my})`);
      setIfChanged(lane.dog, 'transform', `translate(${dx} ${dy})`);
      const status = watched
        ? tr('%1 s, %2 meetings', fixed(seconds, 1), String(meetings))
        : tr('%1 runs of each mode', race.runs.toLocaleString('ja-JP'));
      if (lane.status.textContent !== status) lane.status.textContent = status;
    });
  }

  // The histogram's elements are made once and then only moved: a redraw sets
  // attributes, in an animation frame at most every 100 ms however fast the
  // slices come, so that redrawing never holds the main thread for long.
  const raceFrame = { left: 80, right: 590, top: 70, bottom: 200 };
  const raceTicks = svg('g');
  const raceCountTicks = svg('g');
  const raceLanes = [svg('g', { fill: both }), svg('g', { fill: waiting })];
  // Each mode's expected value: a dashed line in its colour, its figure beside it.
  const expectedMarks = [both, waiting].map((colour) => ({
    line: svg('line', { stroke: colour, 'stroke-width': 2.5, 'stroke-dasharray': '8 5' }),
    label: svg('text', { class: 'tick', fill: colour, 'font-weight': 'bold' }, ' '),
  }));
  // The legend, as the lab's: the two modes' colours and the dashed line.
  const legend = svg('g', { class: 'legend' });
  {
    let x = 10;
    for (const [colour, name] of [
      [both, tr('when both move')],
      [waiting, tr('when one moves')],
    ]) {
      legend.append(
        svg('rect', { x, y: 8, width: 26, height: 18, fill: colour }),
        svg('text', { x: x + 32, y: 24, class: 'tick' }, name),
      );
      x += 32 + 7 * 22 + 18;
    }
    legend.append(
      svg('line', {
        x1: x,
        x2: x + 30,
        y1: 17,
        y2: 17,
        stroke: '#000',
        'stroke-width': 2.5,
        'stroke-dasharray': '8 5',
      }),
      svg('text', { x: x + 36, y: 24, class: 'tick' }, tr('expected value')),
    );
  }
  histogram.append(
    legend,
    raceTicks,
    raceCountTicks,
    ...raceLanes,
    ...expectedMarks.flatMap((e) => [e.line, e.label]),
    svg('text', { x: raceFrame.left - 6, y: raceFrame.top - 16, class: 'name', 'text-anchor': 'end' }, tr('runs')),
    svg('line', { x1: raceFrame.left, x2: raceFrame.left, y1: raceFrame.top, y2: raceFrame.bottom, stroke: '#000' }),
    svg('line', {
      x1: raceFrame.left,
      x2: raceFrame.right,
      y1: raceFrame.bottom,
      y2: raceFrame.bottom,
      stroke: '#000',
    }),
    svg(
      'text',
      { x: (raceFrame.left + raceFrame.right) / 2, y: raceFrame.bottom + 52, class: 'name', 'text-anchor': 'middle' },
      tr('meetings in one run'),
    ),
  );
  let raceDrawPending = false;
  let raceCountsShown = ''; // the numbers of runs on the axis, and their type's size, last fitted

  // Keeps exactly n children in g, making the missing ones with make.
  function children(g: SVGElement, n: number, make: () => SVGElement) {
    while (g.childElementCount < n) g.append(make());
    while (g.childElementCount > n) must(g.lastElementChild, 'a bar').remove();
    return g.children;
  }

  function drawRace() {
    if (!raceDrawPending) {
      raceDrawPending = true;
      setTimeout(() => requestAnimationFrame(drawHistogram), 100);
    }
  }

  function drawHistogram() {
    raceDrawPending = false;
    // Grouped by thousands (180,600): read from the back of the room.
    const runsSaid = tr('%1 runs of each mode', race.runs.toLocaleString('ja-JP'));
    raceCount.textContent = runsSaid;
    document.body.dataset.raceRuns = String(race.runs); // the count on screen
    const { left, right, top, bottom } = raceFrame;
    const ticks = race.ticks,
      counts = race.countTicks;
    histogram.style.visibility = ticks && counts ? '' : 'hidden';
    const mean = (lane: number[]) => lane.reduce((a, n, c) => a + n * c, 0) / Math.max(1, race.runs);
    histogram.setAttribute(
      'aria-label',
      `${tr('The race')}: ${runsSaid}、${tr('when both move')} ${fixed(mean(race.both), 2)}、${tr('when one moves')} ${fixed(mean(race.one), 2)}`,
    );
    if (!ticks || !counts) return;
    const highest = counts.values[counts.values.length - 1];
    const last = ticks.values[ticks.values.length - 1];
    const width = (right - left) / (last + 1);
    const labels = children(raceTicks, ticks.values.length, () =>
      svg('text', { y: bottom + 24, class: 'tick', 'text-anchor': 'middle' }, ' '),
    );
    ticks.values.forEach((t, i) => {
      labels[i].setAttribute('x', String(left + (t + 0.5) * width));
      labels[i].textContent = fixed(t, 0);
    });
    const countLabels = children(raceCountTicks, counts.values.length, () =>
      svg('text', { x: left - 6, class: 'tick', 'text-anchor': 'end', 'dominant-baseline': 'central' }, ' '),
    );
    counts.values.forEach((n, i) => {
      countLabels[i].setAttribute('y', String(bottom - ((bottom - top) * n) / highest));
      countLabels[i].textContent = fixed(n, 0);
    });
    // Numbers of runs grow wide (30000), and on a phone their type is larger:
    // the chart's view reaches as far left as the widest one needs.
    const shownCounts = `${counts.values.join()} ${getComputedStyle(countLabels[0]).fontSize}`;
    if (shownCounts !== raceCountsShown) {
      raceCountsShown = shownCounts;
      const widest = Math.max(...[...countLabels].map((t) => (t as SVGGraphicsElement).getBBox().width));
      const reach = Math.max(0, Math.ceil(widest - (left - 6) + 2));
      setIfChanged(histogram, 'viewBox', `${-reach} 0 ${600 + reach} 262`);
    }
    // The two figures beside their lines, the left one to the left, so that
    // they never cover each other however close the two values are.
    const at = race.expected?.map((v) => left + (v + 0.5) * width);
    expectedMarks.forEach((mark, k) => {
      const x = at?.[k];
      const shown = x !== undefined && x <= right;
      for (const e of [mark.line, mark.label]) e.setAttribute('visibility', shown ? 'visible' : 'hidden');
      if (!shown || !at || !race.expected) return;
      const leftOfOther = x < at[1 - k] || (x === at[1 - k] && k === 0);
      mark.line.setAttribute('x1', String(x));
      mark.line.setAttribute('x2', String(x));
      mark.line.setAttribute('y1', String(top - 6));
      mark.line.setAttribute('y2', String(bottom));
      mark.label.setAttribute('x', String(leftOfOther ? x - 5 : x + 5));
      mark.label.setAttribute('y', String(top - 8));
      mark.label.setAttribute('text-anchor', leftOfOther ? 'end' : 'start');
      mark.label.textContent = fixed(race.expected[k], 2);
    });
    (
      [
        [race.both, 0],
        [race.one, 0.5],
      ] as const
    ).forEach(([lane, shift], k) => {
      const bars = children(raceLanes[k], lane.length, () => svg('rect'));
      lane.forEach((n, c) => {
        const h = ((bottom - top) * n) / highest;
        bars[c].setAttribute('x', String(left + (c + shift) * width));
        bars[c].setAttribute('y', String(bottom - h));
        bars[c].setAttribute('width', String(width / 2));
        bars[c].setAttribute('height', String(h));
      });
    });
  }

  const raceChannel = channel<{ slice: RaceSlice | WatchedSlice; ticks: Ticks; countTicks: Ticks }>(
    ({ slice, ticks, countTicks }) => {
      race.asking = false;
      race.runs += slice.runs;
      slice.both.forEach((n, c) => {
        race.both[c] = (race.both[c] ?? 0) + n;
      });
      slice.one.forEach((n, c) => {
        race.one[c] = (race.one[c] ?? 0) + n;
      });
      for (const lane of [race.both, race.one]) for (let c = 0; c < lane.length; ++c) lane[c] ??= 0;
      const top = (t: Ticks | undefined) => (t ? t.values[t.values.length - 1] : -1);
      if (slice.runs > 0 && top(ticks) > top(race.ticks)) race.ticks = ticks;
      if (slice.runs > 0 && top(countTicks) > top(race.countTicks)) race.countTicks = countTicks;
      if ('lanes' in slice) race.lanes = slice.lanes;
      drawRace();
      drawLanes();
      nextSlice();
    },
  );
  // Asks for the race's next slice: at once at the fastest, with the next frame
  // at a watched speed, so that the walkers move once a frame.
  function nextSlice() {
    if (!race.running || race.asking) return;
    race.asking = true;
    if (race.speed === kFastest) askSlice();
    else requestAnimationFrame(askSlice);
  }
  function askSlice() {
    if (!race.running) {
      race.asking = false;
      return;
    }
    // The tallest bar so far: the engine chooses the scale of runs from it.
    const highest = Math.max(0, ...race.both, ...race.one);
    if (race.speed === kFastest) {
      raceChannel.ask({
        kind: 'race',
        seed: race.seed,
        first: race.runs,
        count: kSlice,
        momo: state.momo,
        dog: state.dog,
        highest,
      });
      race.resumed = true;
    } else {
      // The page's clock, handed to the engine: it alone decides how many steps are due.
      raceChannel.ask({
        kind: 'watch',
        seed: race.seed,
        run: race.runs,
        speed: race.speed as WatchedSpeed,
        now: performance.now(),
        resumed: race.resumed,
        momo: state.momo,
        dog: state.dog,
        highest,
      });
      race.resumed = false;
    }
  }
  function resetRace() {
    race.running = false;
    race.asking = false;
    race.resumed = true;
    race.runs = 0;
    race.both = [];
    race.one = [];
    race.ticks = race.empty?.ticks;
    race.countTicks = race.empty?.countTicks;
    race.lanes = undefined;
    race.seed = [Math.floor(Math.random() * 2 ** 32), Math.floor(Math.random() * 2 ** 32)];
    raceButton.textContent = tr('Start');
    raceChannel.drop();
    drawRace();
    drawLanes();
  }
  raceButton.addEventListener('click', () => {
    race.running = !race.running;
    race.resumed = true;
    raceButton.textContent = race.running ? tr('Pause') : tr('Start');
    nextSlice();
  });
  resetButton.addEventListener('click', resetRace);
  // Another speed goes on from the runs counted so far, as in the lab. A run
  // half watched goes on at another watched pace; at the fastest it is played
  // whole, to the same end, since run i draws the same numbers at any speed.
  speedChoice.addEventListener('change', () => {
    race.speed = Number(speedChoice.value);
    race.resumed = true;
    drawLanes();
    nextSlice();
  });

  // ---- Choosing points.
  const figuresChannel = channel(showFigures);
  const mapChannel = channel<MapFigures>((m) => {
    mapFigures = m;
    drawMap();
  });
  const askFigures = (r: Ask) => figuresChannel.ask(r);
  const askMap = (r: Ask) => mapChannel.ask(r);

  function showPoints() {
    for (const [mark, p] of [
      [momoMark, state.momo],
      [dogMark, state.dog],
    ] as const) {
      mark.setAttribute('transform', `translate(${p[0]} ${p[1]})`);
      mark.setAttribute('aria-valuenow', String(p[0]));
      mark.setAttribute('aria-valuetext', `(${p[0]}, ${p[1]})`);
    }
    [momoInputs[0].value, momoInputs[1].value] = state.momo.map(String);
    [dogInputs[0].value, dogInputs[1].value] = state.dog.map(String);
    moveChosen();
  }

  function choose(who: 'momo' | 'dog', p: Point) {
    const old = state[who];
    if (old[0] === p[0] && old[1] === p[1]) return;
    state[who] = p;
    showPoints();
    resetRace(); // the race counts runs from one pair of points
    askFigures({ kind: 'figures', momo: state.momo, dog: state.dog });
    if (who === 'momo') askMap({ kind: 'map', momo: state.momo });
  }

  showPoints();
  drawRace();
  drawLanes();
  askFigures({ kind: 'figures', momo: state.momo, dog: state.dog });
  askMap({ kind: 'map', momo: state.momo });

  // The class's results: read by the engine on this thread (see class_results.ts).
  moduleBytes(engineUrl)
    .then((b) => AnswerEngine.instantiate(b))
    .then((e) => classResults(classPanel, e))
    .catch((error) => console.error(error));
}

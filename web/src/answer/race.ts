// The race: paired runs of both modes from the chosen points, played by the
// engine in a worker, which keeps their tally. At the watched speeds the
// engine plays the clock steps the page's clock says are due, and both lanes'
// walkers are shown where it puts them; at the fastest it plays slices of
// whole runs. Run i is the same run at any speed. The histogram is the
// engine's, of its tally, the expected values and the class's counts.
import { both, latticeBoard, waiting, type Point, type Who } from './board';
import { channel } from './channel';
import { chartPlace } from './chart_place';
import { el } from '../shared/dom';
import type { LaneNow, RaceSlice, WatchedSpeed } from './engine';
import { tr } from '../shared/texts';
import type { RaceAnswer } from './worker';

const kFastest = 3; // the last choice of speed: whole runs
const kSlice = 2000; // runs of each mode per request at the fastest: a few tens of milliseconds in the worker, its answer's cost spread thin

// Sets only what changed: at the fastest speed the lanes stand still while
// slices arrive many times a second, and each write would cost a layout.
const setIfChanged = (e: Element, name: string, value: string) => {
  if (e.getAttribute(name) !== value) e.setAttribute(name, value);
};
// Below 1000 without the locale's grouping, which is the same then: the
// first call for a locale loads its number formats, a long task on a slow
// processor that the page's first screen need not wait for.
const runsSaid = (runs: number) =>
  tr('%1 runs of each mode', runs < 1000 ? String(runs) : runs.toLocaleString('ja-JP'));

function controls() {
  const speed = el('select', { class: 'race-speed', 'aria-label': tr('Speed') });
  [
    tr('as in the experiment (a step every 0.2 s)'),
    tr('10 times as fast'),
    tr('100 times as fast'),
    tr('as fast as possible'),
  ].forEach((name, i) => speed.append(el('option', { value: String(i) }, name)));
  const start = el('button', { type: 'button', class: 'race-button' }, tr('Start'));
  const reset = el('button', { type: 'button' }, tr('Reset'));
  const count = el('span', { class: 'race-count', 'aria-live': 'polite' });
  const box = el('div', { class: 'race-controls' });
  box.append(speed, start, reset, count);
  return { box, speed, start, reset, count };
}

// Each lane: its mode's name, a board with its walkers, its run's clock and meetings.
function lane(name: string, id: string) {
  const box = el('figure', { class: 'race-lane', id: `race-lane-${id}` });
  const { board, mark } = latticeBoard({ class: 'lane-board', role: 'img', 'aria-label': name });
  const status = el('figcaption', { class: 'lane-status' });
  box.append(el('div', { class: 'lane-name' }, name), board, status);
  return { box, momo: mark('桃', waiting), dog: mark('犬', both), status };
}

interface RaceState {
  running: boolean;
  seed: Point;
  tally?: RaceSlice; // every run so far, as the engine counted them
  expected?: [number, number]; // each mode's expected meetings
  speed: number;
  asking: boolean; // a request of the race is on its way or waits for the next frame
  resumed: boolean; // the next watched request owes no steps for the time before it
  lanes?: [LaneNow, LaneNow]; // undefined: both lanes at the starting points
}
const runsOf = (race: RaceState) => race.tally?.runs ?? 0;

// The race's slices asked of its worker one at a time: at once at the
// fastest, with the next frame at a watched speed, so that the walkers move
// once a frame. shown() is told of each answer.
function sliceLoop(
  engine: Promise<WebAssembly.Module>,
  race: RaceState,
  points: () => Record<Who, Point>,
  shown: () => void,
) {
  const raceChannel = channel<RaceAnswer>(engine, ({ slice, tally }) => {
    race.asking = false;
    race.tally = tally;
    if ('lanes' in slice) race.lanes = slice.lanes;
    shown();
    next();
  });
  function next() {
    if (!race.running || race.asking) return;
    race.asking = true;
    if (race.speed === kFastest) ask();
    else requestAnimationFrame(ask);
  }
  function ask() {
    if (!race.running) {
      race.asking = false;
      return;
    }
    const { momo, dog } = points();
    const [seed, first] = [race.seed, runsOf(race)];
    if (race.speed === kFastest) {
      raceChannel.ask({ kind: 'race', seed, first, count: kSlice, momo, dog });
    } else {
      // The page's clock, handed to the engine: it alone decides how many steps are due.
      const [speed, now, resumed] = [race.speed as WatchedSpeed, performance.now(), race.resumed];
      raceChannel.ask({ kind: 'watch', seed, run: first, speed, now, resumed, momo, dog });
    }
    race.resumed = race.speed === kFastest;
  }
  return { next, drop: () => raceChannel.drop() };
}

type Lane = ReturnType<typeof lane>;

// Each lane's walkers and status: where the engine put them at a watched
// speed; at the fastest no run is watched, the walkers stand where every run
// starts, and the lane tells how many runs have ended.
function showLanes(lanes: Lane[], race: RaceState, { momo, dog }: Record<Who, Point>) {
  const watched = race.speed !== kFastest;
  const start: LaneNow = [...momo, ...dog, 0, 0];
  lanes.forEach((l, i) => {
    const [mx, my, dx, dy, seconds, meetings] = watched ? (race.lanes?.[i] ?? start) : start;
    setIfChanged(l.momo, 'transform', `translate(${mx} ${my})`);
    setIfChanged(l.dog, 'transform', `translate(${dx} ${dy})`);
    const status = watched ? tr('%1 s, %2 meetings', seconds.toFixed(1), String(meetings)) : runsSaid(runsOf(race));
    if (l.status.textContent !== status) l.status.textContent = status;
  });
}

// The race panel for the points points() gives, its engine's module compiled in engine.
export function racePanel(panel: HTMLElement, engine: Promise<WebAssembly.Module>, points: () => Record<Who, Point>) {
  panel.append(el('h2', { id: 'race-title' }, tr('The race')));
  const c = controls();
  const lanes = [lane(tr('when both move'), 'both'), lane(tr('when one moves'), 'one')];
  const histogramBox = el('div', { class: 'chart histogram-chart' });
  const body = el('div', { class: 'race-body' });
  body.append(lanes[0].box, histogramBox, lanes[1].box);
  panel.append(c.box, body);
  const race: RaceState = { running: false, seed: [0, 1], speed: 0, asking: false, resumed: true };
  const runs = () => runsOf(race);
  const histogram = chartPlace(
    histogramBox,
    'histogram',
    (width, fontSize) => Math.max(width * 0.75, fontSize * 22),
    (engine, size) =>
      engine.chartHistogram(
        {
          runsBoth: race.tally?.both ?? [],
          runsOne: race.tally?.one ?? [],
          expected: race.expected,
          // The class's runs are read against the theory in their own chart.
          classBoth: [],
          classOne: [],
        },
        size,
      ),
  );

  const drawLanes = () => showLanes(lanes, race, points());

  // The histogram is described again in an animation frame at most every
  // 100 ms however fast the slices come, so that drawing never holds the
  // main thread for long.
  let drawPending = false;
  function drawRace() {
    if (drawPending) return;
    drawPending = true;
    setTimeout(
      () =>
        requestAnimationFrame(() => {
          drawPending = false;
          c.count.textContent = runsSaid(runs());
          histogram.redraw();
          document.body.dataset.raceRuns = String(runs()); // the count on screen
        }),
      100,
    );
  }

  const slices = sliceLoop(engine, race, points, () => {
    drawRace();
    drawLanes();
  });
  function reset() {
    Object.assign(race, { running: false, asking: false, resumed: true, tally: undefined, lanes: undefined });
    race.seed = [Math.floor(Math.random() * 2 ** 32), Math.floor(Math.random() * 2 ** 32)];
    c.start.textContent = tr('Start');
    slices.drop();
    drawRace();
    drawLanes();
  }
  c.start.addEventListener('click', () => {
    race.running = !race.running;
    race.resumed = true;
    c.start.textContent = race.running ? tr('Pause') : tr('Start');
    slices.next();
  });
  c.reset.addEventListener('click', reset);
  // Another speed goes on from the runs counted so far, as in the lab. A run
  // half watched goes on at another watched pace; at the fastest it is played
  // whole, to the same end, since run i draws the same numbers at any speed.
  c.speed.addEventListener('change', () => {
    race.speed = Number(c.speed.value);
    race.resumed = true;
    drawLanes();
    slices.next();
  });
  drawRace();
  drawLanes();
  return {
    histogram,
    reset, // the race counts runs from one pair of points
    expect(expected: [number, number]) {
      race.expected = expected;
      drawRace();
    },
  };
}

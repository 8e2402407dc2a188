// The answer page: the board with draggable walkers and keyboard entry, the
// expected values with the sentence, the map, where a click moves the dog,
// the race and the class's results. Every figure and every chart comes from
// the engine, in workers and on this thread; this file lays the panels out
// and keeps the newest choice.
import '../shared/font.css';
import './answer.css';
import plainWasmUrl from '@generated/answer.wasm?url';
import simdWasmUrl from '@generated/answer-simd.wasm?url';
import { compiledModule, hasSimd128 } from '../shared/wasm';
import { startingBoard, type Point, type Who } from './board';
import { channel } from './channel';
import { charts, startCharts } from './chart_place';
import { classChart } from './class_chart';
import { classResults } from './class_results';
import { ClassEngine } from './class/class_engine';
import type { ClassInfo } from './class/kept_doc';
import { liveClass, teacherKeyInAddress } from './live_class';
import { el } from '../shared/dom';
import { AnswerEngine, type AnswerFigures, type MapFigures, type PairedShare } from './engine';
import { answerPanel } from './figures';
import { handoutBox } from './handout';
import { mapPanel } from './map';
import { projectorControls } from './projector';
import { racePanel } from './race';
import { tr } from '../shared/texts';

// numora.html carries only the plain build, which every browser runs, so
// that the one file does not carry the engine twice.
const wasmUrl = hasSimd128 && !__SINGLE_FILE__ ? simdWasmUrl : plainWasmUrl;
const engineUrl = new URL(wasmUrl, location.href).href;

function panels(root: HTMLElement, experiment: string) {
  // The heading, and the way back: the experiment's page on the site, its
  // screen in numora.html.
  const title = el('header', { class: 'title' });
  title.append(
    el('h1', {}, tr('The meeting experiment — the answer')),
    projectorControls(el('a', { id: 'experiment-link', href: experiment }, tr('Back to the experiment'))),
  );
  const panel = (name: string, label: string, id?: string) =>
    el('section', { class: `panel ${name}`, 'aria-labelledby': label, ...(id ? { id } : {}) });
  const p = {
    board: panel('board-panel', 'board-title'),
    answer: panel('answer-panel', 'answer-title'),
    map: panel('map-panel', 'map-title'),
    race: panel('race-panel', 'race-title'),
    class: panel('class-panel', 'class-title', 'class-results'),
  };
  root.append(title, p.board, p.answer, p.map, p.race, p.class);
  return p;
}

// Builds the whole page into root and starts its engines: the answer page's
// own entry, and the answer screen of the experiment's page on its first
// showing. experiment is the address of the way back.
export function answerPage(root: HTMLElement, experiment = './index.html'): void {
  // The one engine this browser runs, fetched and compiled once, first of
  // all (compiled as it arrives, off this thread), for this thread and
  // every worker.
  const engine = compiledModule(engineUrl);
  const figuresChannel = channel<AnswerFigures>(engine, (f) => figuresShown(f));
  const state: Record<Who, Point> = { momo: [4, 4], dog: [6, 4] };
  // The first figures are asked for before the page is built; the rest once they are shown.
  figuresChannel.ask({ kind: 'figures', momo: state.momo, dog: state.dog });
  const points = () => state;
  const p = panels(root, experiment);
  const board = startingBoard(p.board, points, choose);
  const answer = answerPanel(p.answer);
  const map = mapPanel(
    p.map,
    () => state.dog,
    (to) => choose('dog', to),
  );
  const race = racePanel(p.race, engine, points);
  const classRuns = classChart();
  let figures: AnswerFigures | undefined;
  let share: PairedShare | undefined;
  let classInfo: () => ClassInfo | null = () => null;
  const handout = handoutBox({
    figures: () => figures,
    share: () => share,
    rows: classRuns.rows,
    classInfo: () => classInfo(),
  });
  root.append(handout.box);

  // Ready for a user (and a test) once the first figures and the first map are shown.
  const markReady = () => {
    if (charts.engine && document.body.dataset.figures && document.body.dataset.map)
      document.documentElement.dataset.ready = '';
  };
  // The first screen's figures come first: the map and the paired share
  // are asked for once they are shown, so that on a small processor their
  // workers do not share it with the figures' (see ask).
  let firstFigures = true;
  function figuresShown(f: AnswerFigures) {
    if (firstFigures) {
      firstFigures = false;
      askRest('momo');
      startDrawing();
    }
    figures = f;
    answer.show(f);
    classRuns.showFigures(f);
    handout.redraw();
    race.expect([f.both.meetingsPerRun, f.one.meetingsPerRun]);
    document.body.dataset.figures = `${f.momo.join(',')} ${f.dog.join(',')}`;
    markReady();
  }
  const shareChannel = channel<{ share: PairedShare }>(engine, (answered) => {
    share = answered.share;
    answer.showShare(share);
    classRuns.showShare(share);
    handout.redraw();
  });
  const mapChannel = channel<MapFigures>(engine, (m) => {
    map.show(m);
    markReady();
  });

  function askRest(who: Who) {
    shareChannel.ask({ kind: 'share', momo: state.momo, dog: state.dog });
    if (who === 'momo') mapChannel.ask({ kind: 'map', momo: state.momo });
  }
  function ask(who: Who) {
    share = undefined;
    answer.showShare(undefined);
    classRuns.showShare(undefined);
    figuresChannel.ask({ kind: 'figures', momo: state.momo, dog: state.dog });
    if (!firstFigures) askRest(who);
  }
  function choose(who: Who, to: Point) {
    const old = state[who];
    if (old[0] === to[0] && old[1] === to[1]) return;
    state[who] = to;
    board.show();
    map.map.redraw();
    race.reset(); // the race counts runs from one pair of points
    ask(who);
  }

  board.show();
  // The charts and the class's results: drawn and read by the engine on this
  // thread, started once the first figures are shown (their text first; on a
  // slow processor drawing every chart would hold this thread while they
  // arrive).
  function startDrawing() {
    engine
      .then((module) => Promise.all([AnswerEngine.instantiate(module), ClassEngine.instantiate(module)]))
      .then(([e, classEngine]) => {
        startCharts(e);
        for (const chart of [answer.bars, map.map, race.histogram]) chart.redraw();
        markReady();
        const results = classResults(
          p.class,
          e,
          classEngine,
          (_means, rows) => {
            classRuns.showRows(rows);
            handout.redraw();
          },
          () => [state.momo, state.dog],
        );
        classInfo = results.info;
        p.class.append(classRuns.box);
        classRuns.place.redraw();
        handout.redraw();
        // Opened from the class server with the teacher key, the page shows
        // the class live, and the class's chart its runs as they arrive.
        const key = teacherKeyInAddress();
        if (key !== null)
          liveClass(key, p.board, e, (_means, rows) => {
            classRuns.showRows(rows);
            handout.redraw();
          });
      })
      .catch((error: unknown) => console.error(error));
  }
}

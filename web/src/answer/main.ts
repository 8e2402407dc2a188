// The answer page: the board with draggable walkers and keyboard entry, the
// expected values with the sentence, the map, where a click moves the dog,
// the race and the class's results. Every figure and every chart comes from
// the engine, in workers and on this thread; this file lays the panels out
// and keeps the newest choice.
import '../font.css';
import './answer.css';
import plainWasmUrl from '@generated/answer.wasm?url';
import simdWasmUrl from '@generated/answer-simd.wasm?url';
import { hasSimd128, moduleBytes } from '../wasm';
import { startingBoard, type Point, type Who } from './board';
import { channel } from './channel';
import { charts, startCharts } from './chart_place';
import { classResults } from './class_results';
import { el } from './dom';
import { AnswerEngine, type AnswerFigures, type MapFigures, type PairedShare } from './engine';
import { answerPanel } from './figures';
import { mapPanel } from './map';
import { racePanel } from './race';
import { tr } from './texts';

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
    el('a', { id: 'experiment-link', href: experiment }, tr('Back to the experiment')),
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
  const state: Record<Who, Point> = { momo: [4, 4], dog: [6, 4] };
  const points = () => state;
  const p = panels(root, experiment);
  const board = startingBoard(p.board, points, choose);
  const answer = answerPanel(p.answer);
  const map = mapPanel(
    p.map,
    () => state.dog,
    (to) => choose('dog', to),
  );
  const race = racePanel(p.race, engineUrl, points);

  // Ready for a user (and a test) once the first figures and the first map are shown.
  const markReady = () => {
    if (charts.engine && document.body.dataset.figures && document.body.dataset.map)
      document.documentElement.dataset.ready = '';
  };
  const figuresChannel = channel<AnswerFigures>(engineUrl, (f) => {
    answer.show(f);
    race.expect([f.both.meetingsPerRun, f.one.meetingsPerRun]);
    document.body.dataset.figures = `${f.momo} ${f.dog}`;
    markReady();
  });
  const shareChannel = channel<{ share: PairedShare }>(engineUrl, ({ share }) => answer.showShare(share));
  const mapChannel = channel<MapFigures>(engineUrl, (m) => {
    map.show(m);
    markReady();
  });

  function ask(who: Who) {
    answer.showShare(undefined);
    figuresChannel.ask({ kind: 'figures', momo: state.momo, dog: state.dog });
    shareChannel.ask({ kind: 'share', momo: state.momo, dog: state.dog });
    if (who === 'momo') mapChannel.ask({ kind: 'map', momo: state.momo });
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
  ask('momo');
  // The charts and the class's results: drawn and read by the engine on this thread.
  moduleBytes(engineUrl)
    .then((b) => AnswerEngine.instantiate(b))
    .then((e) => {
      startCharts(e);
      for (const chart of [answer.bars, map.map, race.histogram]) chart.redraw();
      markReady();
      classResults(
        p.class,
        e,
        (means) => race.showClass(means),
        () => [state.momo, state.dog],
      );
    })
    .catch((error) => console.error(error));
}

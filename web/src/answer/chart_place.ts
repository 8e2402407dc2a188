// Where a chart stands on the page: the SVG the engine describes for the
// box's width and the page's type size, inserted as it stands, and described
// again whenever the box changes width.
import type { AnswerEngine, ChartSize } from './engine';
import { tr } from '../shared/texts';

// The engine the page's charts are described by, on the page's own thread;
// undefined until it has started.
export const charts: { engine?: AnswerEngine } = {};

// Starts the page's charts with engine, in the page's language.
export function startCharts(engine: AnswerEngine): void {
  engine.chartWords(engine.chartSources().map((w) => tr(w)));
  charts.engine = engine;
}

export interface ChartPlace {
  box: HTMLElement;
  // Describes the chart again from the newest figures.
  redraw(): void;
  // The chart's SVG element, once drawn.
  svg(): SVGSVGElement | null;
  // The engine that drew it, to read its geometry.
  engine(): AnswerEngine | undefined;
}

// A chart of class name in box: height(width, fontSize) is the height it is
// laid out for; describe returns its SVG, or undefined while there is
// nothing to draw.
export function chartPlace(
  box: HTMLElement,
  name: string,
  height: (width: number, fontSize: number) => number,
  describe: (engine: AnswerEngine, size: ChartSize) => string | undefined,
): ChartPlace {
  let shown = '';
  const redraw = () => {
    const width = Math.floor(box.clientWidth);
    if (!charts.engine || width <= 0) return;
    const fontSize = parseFloat(getComputedStyle(box).fontSize);
    const text = describe(charts.engine, { width, height: Math.round(height(width, fontSize)), fontSize });
    if (text === undefined || text === shown) return;
    shown = text;
    box.innerHTML = text;
    box.firstElementChild?.classList.add(name);
  };
  new ResizeObserver(redraw).observe(box);
  return { box, redraw, svg: () => box.querySelector('svg'), engine: () => charts.engine };
}

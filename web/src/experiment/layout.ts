// The windows' layout table, as the native tool layout-json prints it from
// the C++ table the desktop windows are built from. Only what the page uses
// is typed here.
import table from '@generated/layout.json';

export type Rgb = [number, number, number];

export interface FontLayout {
  family: string | null;
  pointSize: number | null;
  bold: boolean;
  stretch: number;
}

export interface ControlLayout {
  name: string;
  kind: 'button' | 'pictureBox' | 'label' | 'line' | 'timer' | 'soundPlayer';
  container: string;
  left: number;
  top: number;
  width: number;
  height: number;
  x2: number;
  y2: number;
  caption: string;
  foreground: Rgb | null;
  background: Rgb | null;
  font: FontLayout;
  border: 'none' | 'fixedSingle' | 'sunken';
  borderTwips: number;
  alignment: 'left' | 'centre';
  tabIndex: number | null;
  visible: boolean;
  image: 'dog' | 'momotaro' | null;
  scaleWidth: number;
  scaleHeight: number;
  intervalMs: number;
  z: number | null;
}

export interface FormLayout {
  name: string;
  caption: string;
  clientWidth: number;
  clientHeight: number;
  background: Rgb | null;
  controls: ControlLayout[];
}

export interface PrintedLine {
  box: string;
  text: string;
  colour: Rgb | null;
  pointSize: number | null;
}

export interface Layout {
  twipsPerPixel: number;
  defaultFont: { families: string[]; pointSize: number };
  substitutes: Record<string, string[]>;
  forms: FormLayout[];
  problemText: PrintedLine[];
}

export const layout = table as unknown as Layout;

export function form(name: string): FormLayout {
  const f = layout.forms.find((x) => x.name === name);
  if (!f) throw new Error(`no form ${name} in the layout`);
  return f;
}

export function control(f: FormLayout, name: string): ControlLayout {
  const c = f.controls.find((x) => x.name === name);
  if (!c) throw new Error(`no control ${name} on ${f.name}`);
  return c;
}

// Twips to CSS pixels: 15 to a pixel, as at 96 dots per inch.
export const px = (twips: number): number => twips / layout.twipsPerPixel;
// Points to CSS pixels (96 to an inch, 72 points to an inch).
export const pointPx = (points: number): number => (points * 96) / 72;
export const css = ([r, g, b]: Rgb): string => `rgb(${r}, ${g}, ${b})`;

// A picture box's inner area in pixels, inside its border.
export function innerSize(c: ControlLayout): { width: number; height: number } {
  return { width: px(c.width - 2 * c.borderTwips), height: px(c.height - 2 * c.borderTwips) };
}

// Where an image at (x, y) in a picture box's own units has its top-left
// corner, in whole pixels of the box's inner area (as the desktop rounds).
export function boardPoint(board: ControlLayout, x: number, y: number): { left: number; top: number } {
  const inner = innerSize(board);
  return {
    left: Math.round((x * inner.width) / board.scaleWidth),
    top: Math.round((y * inner.height) / board.scaleHeight),
  };
}

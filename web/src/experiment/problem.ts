// Form_Activate of the problem screen: clears both boxes and prints the
// problem text, each line in its colour and size.
import { type BuiltForm, PrintBox } from './forms';
import { css, layout } from './layout';
import { must } from '../shared/must';

export type ProblemBoxes = Record<'Picture1' | 'Picture2', PrintBox>;

export function problemBoxes(form2: BuiltForm): ProblemBoxes {
  return {
    Picture1: new PrintBox(must(form2.elements.get('Picture1'), 'Picture1')),
    Picture2: new PrintBox(must(form2.elements.get('Picture2'), 'Picture2')),
  };
}

export function printProblem(boxes: ProblemBoxes): void {
  boxes.Picture1.clear();
  boxes.Picture2.clear();
  for (const line of layout.problemText) {
    const box = boxes[line.box as keyof ProblemBoxes];
    if (line.pointSize !== null) box.setFontPointSize(line.pointSize);
    if (line.colour !== null) box.setColour(css(line.colour));
    box.print(line.text);
  }
}

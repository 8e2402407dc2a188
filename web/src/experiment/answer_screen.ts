// The answer as a second screen of the experiment's page, shown in place of
// the experiment while the address ends in #answer (the link beside the form,
// or the browser's Back and Forward). Its code is loaded and the screen built
// on its first showing; after that both screens keep their state while the
// other is shown, and a run goes on beneath. Each screen's style sheet
// applies only while its screen is shown (the build scopes them by the class
// on <html>). While the gate keeps the answer from the students, the address
// #answer shows the experiment, and the answer shown goes when the gate
// closes.
import type { AnswerGate } from './reveal';

export function answerScreen(experiment: HTMLElement[], gate: AnswerGate, toExperiment: () => void): void {
  let answer: HTMLElement | undefined;
  let title = '';
  let loading: Promise<void> | undefined;

  async function build(): Promise<void> {
    const { answerPage } = await import('../answer/main');
    answer = document.createElement('main');
    answer.id = 'answer';
    document.body.append(answer);
    answerPage(answer, '#');
    title = answer.querySelector('h1')?.textContent ?? '';
  }

  async function show(): Promise<void> {
    const wanted = location.hash === '#answer' && gate.state().shown;
    // Kept from the students: the address loses #answer, so that the answer
    // does not open by itself on this device once the teacher shows it.
    if (location.hash === '#answer' && !wanted) history.replaceState(null, '', location.pathname + location.search);
    document.documentElement.classList.toggle('answer-screen', wanted);
    for (const e of experiment) e.hidden = wanted;
    if (answer) answer.hidden = !wanted;
    if (!wanted) {
      toExperiment();
      return;
    }
    if (!answer) {
      loading ??= build();
      await loading;
      if (location.hash !== '#answer' || !gate.state().shown) return void show();
    }
    document.title = title;
  }

  window.addEventListener('hashchange', () => void show());
  gate.onChange(() => void show());
  void show();
}

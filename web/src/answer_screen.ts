// numora.html's second screen: the answer, shown in place of the experiment
// while the address ends in #answer (the margin's link, or the browser's
// Back and Forward). It is built on its first showing; after that both
// screens keep their state while the other is shown. Each screen's style
// sheet applies only while its screen is shown (the build scopes them by the
// class on <html>).
import { answerPage } from './answer/main';
import { must } from './must';

export function answerScreen(toExperiment: () => void): void {
  const stage = must(document.getElementById('stage'), '#stage');
  const link = must(document.getElementById('answer-link'), '#answer-link');
  let answer: HTMLElement | undefined;
  let title = '';

  function show(): void {
    const wanted = location.hash === '#answer';
    document.documentElement.classList.toggle('answer-screen', wanted);
    stage.hidden = wanted;
    link.hidden = wanted;
    if (answer) answer.hidden = !wanted;
    if (!wanted) {
      toExperiment();
      return;
    }
    if (!answer) {
      answer = document.createElement('main');
      answer.id = 'answer';
      document.body.append(answer);
      answerPage(answer);
      title = answer.querySelector('h1')?.textContent ?? '';
    }
    document.title = title;
  }

  window.addEventListener('hashchange', show);
  show();
}

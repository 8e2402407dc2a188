// The browser's form of ending the program: a plain page that says so, with
// a way to start again, centred and as large as the form was.
import { tr } from '../shared/texts';
import { fit } from './arrange';

export class EndedPage {
  // The size of the form that was shown last, for the ended screen's factor.
  private form = { width: 0, height: 0 };

  // The ended screen takes the factor the form would have on this screen,
  // with no panel beside it.
  fit(): void {
    const { f } = fit(this.form.width, this.form.height, false);
    document.documentElement.style.setProperty('--form-factor', String(f));
  }

  // Keeps the size of the form shown last, while it is still on the page,
  // and takes its factor.
  takeSize(lastForm: HTMLElement): void {
    this.form = { width: lastForm.offsetWidth, height: lastForm.offsetHeight };
    this.fit();
  }

  // Puts the page on the document, once the screens have gone.
  show(): void {
    const page = document.createElement('div');
    page.id = 'ended';
    const text = document.createElement('p');
    text.textContent = tr('The meeting experiment has ended.');
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = tr('Start again');
    again.addEventListener('click', () => location.reload());
    page.append(text, again);
    document.body.append(page);
    document.title = tr('ヌモラ実験 (ended)');
    again.focus();
  }
}

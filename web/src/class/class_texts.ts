// The student page's words for what the class server says: the state of a
// handed-in run and the reasons the server gives, in the page's language.
import { tr } from '../shared/texts';
import type { HandIn } from './outbox';

// Why the server refused a run, as the protocol names it.
export function refusalText(reason: string | undefined): string {
  switch (reason) {
    case 'replay':
      return tr('Played again, the run gives other results than the record says (a count typed in or changed).');
    case 'trace':
      return tr('The record of the run is not complete or not in order.');
    case undefined:
    default:
      return tr('The server did not accept the run.');
  }
}

// What became of a run: waiting, delivered, or refused with the reason.
export function handInText(run: HandIn, paused: boolean): string {
  switch (run.state) {
    case 'delivered':
      return tr('Delivered to the teacher');
    case 'refused':
      return tr('Not accepted: %1', refusalText(run.reason));
    case 'waiting':
      return paused ? tr('The teacher has paused the hand-in: sent later') : tr('Not yet delivered: being sent');
  }
}

// Why the server closed the line, as the protocol names it.
export function closeReasonText(reason: string): string {
  switch (reason) {
    case 'bad-token':
      return tr('This class is not open. Open the page again from the QR code your teacher shows.');
    case 'bad-code':
      return tr('No class has this code. Check the six digits and type them again.');
    case 'removed':
      return tr('The teacher has taken this device out of the class.');
    case 'ended':
      return tr('The class has ended.');
    case 'too-many':
      return tr('Too many tries in a short time. Wait a minute and try again.');
    default:
      return tr('The class server ended the connection because of a fault. It is tried again on its own.');
  }
}

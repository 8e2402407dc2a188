// The class's name and day above its table: the file is saved under them
// (as the engine names it), and a new class starts with today's date.
import { el } from '../../shared/dom';
import { tr } from '../../shared/texts';
import type { ClassInfo } from './kept_doc';

export interface InfoView {
  box: HTMLElement;
  show(info: ClassInfo | null): void;
}

export function classInfoView(onChange: (name: string, day: string) => void): InfoView {
  const box = el('div', { class: 'class-info' });
  const name = el('input', { type: 'text', id: 'class-name', autocomplete: 'off' });
  const day = el('input', { type: 'date', id: 'class-day' });
  const field = (text: string, input: HTMLInputElement) => {
    const label = el('label', { class: 'class-info-field' });
    label.append(el('span', {}, text), input);
    return label;
  };
  box.append(field(tr('Class'), name), field(tr('Day'), day));
  for (const input of [name, day]) input.addEventListener('change', () => onChange(name.value.trim(), day.value));
  return {
    box,
    show(info) {
      // A box being typed in keeps what is in it.
      if (document.activeElement !== name) name.value = info?.name ?? '';
      if (document.activeElement !== day) day.value = info?.day ?? '';
    },
  };
}

// Today by the device's clock, as a date box writes it (YYYY-MM-DD).
export function today(): string {
  const d = new Date();
  const two = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}

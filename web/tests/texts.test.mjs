// @ts-check
// The page's words: read from the Qt translation files by Qt's own tools, and
// every text the page's TypeScript passes to tr() translated, since a text
// the files lack shows its English source on a Japanese screen.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import ts from 'typescript';
import { labTexts } from '../scripts/lab-texts.mjs';
import { generatedDir, webDir } from './support.mjs';

// The fixture is a Qt Linguist file (named .xml so that the linters leave it
// alone); lconvert is told its format.
describe('the translation files as the page reads them', () => {
  const texts = labTexts([join(webDir, 'tests/fixtures/plural_ja.xml')]).NumoraLab;
  for (const [what, source, expected] of /** @type {[string, string, string | undefined][]} */ ([
    ['a plural form as its text, without its tags', '%n row(s) were kept.', '%n 行を残しました。'],
    ['escaped characters as characters', 'A quote (") & a tag <b>', '引用符（"）と <b>'],
    ['no unfinished translation', 'Not yet translated', undefined],
    ['no vanished message', 'Gone from the sources', undefined],
  ])) {
    it(what, () => assert.equal(texts[source], expected));
  }
});

// Every string literal the page's sources hand to tr() as its first argument.
function trLiterals() {
  const found = [];
  const walk = (dir) => {
    for (const e of readdirSync(dir, { withFileTypes: true })) {
      const path = join(dir, e.name);
      if (e.isDirectory()) walk(path);
      else if (e.name.endsWith('.ts')) {
        const file = ts.createSourceFile(path, readFileSync(path, 'utf8'), ts.ScriptTarget.Latest, true);
        const visit = (node) => {
          if (
            ts.isCallExpression(node) &&
            ts.isIdentifier(node.expression) &&
            node.expression.text === 'tr' &&
            node.arguments.length > 0 &&
            ts.isStringLiteralLike(node.arguments[0])
          ) {
            const { line } = file.getLineAndCharacterOfPosition(node.getStart());
            found.push({ text: node.arguments[0].text, where: `${path.slice(webDir.length + 1)}:${line + 1}` });
          }
          ts.forEachChild(node, visit);
        };
        visit(file);
      }
    }
  };
  walk(join(webDir, 'src'));
  return found;
}

describe("the page's own texts", () => {
  it('has a Japanese translation for every text its sources pass to tr()', () => {
    const contexts = JSON.parse(readFileSync(join(generatedDir, 'lab-texts.json'), 'utf8'));
    // The contexts the page's tr() looks in (web/src/shared/texts.ts).
    const known = { ...contexts.NumoraCharts, ...contexts.NumoraLab, ...contexts.NumoraWeb };
    const literals = trLiterals();
    assert.ok(literals.length > 50, `the walk found the page's texts (${literals.length})`);
    const missing = literals.filter((l) => !(l.text in known)).map((l) => `${l.where}: ${l.text}`);
    assert.deepEqual(missing, [], 'add these to web/numora-web_ja.ts');
  });
});

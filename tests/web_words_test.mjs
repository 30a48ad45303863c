// The page's words (web/words/), imported as they are: each language has every key the
// other has, of the same kind; each element of index.html that asks for a fixed text
// names one that both languages hold, and every fixed text is asked for; no fixed text's
// key is also the key of another word; no word holds markup; each message of the
// program has its words in both languages.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';

import { MESSAGES } from '../web/words/messages.js';
import { LANGUAGES } from '../web/words/words.js';

const html = readFileSync(new URL('../web/index.html', import.meta.url), 'utf8');
const asked = [...html.matchAll(/\sdata-word(?:-label|-title)?="([^"]*)"/g)].map((found) => found[1]);

// Each key of a language, as a path, with the kind of its word.
function kinds(words, prefix = '') {
  return Object.entries(words).flatMap(([key, word]) =>
    typeof word === 'object' && !Array.isArray(word)
      ? kinds(word, `${prefix}${key}.`)
      : [[`${prefix}${key}`, Array.isArray(word) ? `list of ${word.length}` : typeof word]],
  );
}

// Every text of a language: its strings, and the lists' items.
function texts(words) {
  return Object.values(words).flatMap((word) =>
    typeof word === 'string' ? [word] : typeof word === 'object' ? texts(word) : [],
  );
}

describe('the languages', () => {
  test('English and Romanian have the same keys, each a word of the same kind', () => {
    assert.deepEqual(new Map(kinds(LANGUAGES.ro)), new Map(kinds(LANGUAGES.en)));
  });

  for (const [language, words] of Object.entries(LANGUAGES)) {
    test(`${language}: every fixed text asked for exists, each is asked for, and none shares another word's key`, () => {
      for (const key of asked) {
        assert.equal(typeof words.texts[key], 'string', `index.html asks for the word ${key}`);
      }
      assert.deepEqual(Object.keys(words.texts).filter((key) => !asked.includes(key)), [], 'fixed texts no element asks for');
      const others = kinds({ ...words, texts: {} }).map(([path]) => path.split('.').at(-1));
      assert.deepEqual(Object.keys(words.texts).filter((key) => others.includes(key)), [], 'keys that name two words');
    });

    test(`${language}: no word holds markup`, () => {
      assert.deepEqual(texts(words).filter((text) => /<\/?[a-z]/i.test(text)), []);
    });

    test(`${language}: each of the program's messages is explained`, () => {
      assert.deepEqual(Object.keys(words.messages), MESSAGES.map((message) => message.key));
      assert.ok(Object.values(words.messages).every((text) => typeof text === 'string' && text !== ''));
    });
  }

  test('the elements ask for words as names, not as text', () => {
    assert.ok(asked.length > 0);
    assert.deepEqual(asked.filter((key) => !/^\w+$/.test(key)), []);
  });
});

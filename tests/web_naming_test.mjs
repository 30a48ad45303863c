// The nodes named by letters (web/model/node_names.js, web/words/naming.js), imported as
// they are: a name read back whichever naming is shown, and the sentences, the table,
// check my work and the table's cells of the program's own build of the example from
// node 1 (A), said with letters in both languages.
import assert from 'node:assert/strict';
import { afterEach, describe, test } from 'node:test';

import { checkWork, judgeGuess } from '../web/model/judge.js';
import { readNodeName } from '../web/model/node_names.js';
import { warningsOf } from '../web/model/read_warnings.js';
import { rowCells, stepSentence, stepsMarkdown } from '../web/model/steps.js';
import { judgeTable, programValue } from '../web/model/table_fill.js';
import { readFile } from '../web/program/file_reading.js';
import { fileNode, nodeName, useLanguage, useNaming } from '../web/words/words.js';
import { example, runProgram } from './program_in_node.mjs';

// 3 (C) through 1 (A), 2 (B) through 3, 4 (D) through 2; parents 0 3 1 2.
const EXAMPLE = await runProgram(example('arbminim.txt'), 1);
// Every link costs 1: B, C and D tie at the first pass.
const TIES = await runProgram(example('ties.txt'), 1);

afterEach(() => {
  useLanguage('en');
  useNaming('numbers');
});

describe('a node’s name', () => {
  test('each node is a letter, A to S, and 0 the program’s no node, a dash; numbers stay the program’s', () => {
    useNaming('letters');
    assert.deepEqual(
      [1, 2, 19, 0].map((node) => nodeName(node)),
      ['A', 'B', 'S', '-'],
    );
    assert.deepEqual([fileNode(3, 4), fileNode(7, 4), fileNode(8, 9, '010')], ['3 (C)', '7', '010 (H)']);
    useNaming('numbers');
    assert.deepEqual([nodeName(3), nodeName(0), fileNode(3, 4)], ['3', '0', '3']);
  });

  test('a typed name is read back as the node it names, a number or a letter in either case', () => {
    const cases = [
      ['3', 4, 3],
      [' c ', 4, 3],
      ['D', 4, 4],
      ['+2', 4, 2],
      ['s', 19, 19],
      ['0', 4, 0],
      ['-', 4, 0],
      ['E', 4, undefined],
      ['5', 4, undefined],
      ['t', 19, undefined],
      ['', 4, undefined],
      ['AB', 4, undefined],
      ['1.5', 4, undefined],
      ['-1', 4, undefined],
    ];
    for (const naming of ['numbers', 'letters']) {
      useNaming(naming);
      assert.deepEqual(
        cases.map(([text, n]) => readNodeName(text, n)),
        cases.map((item) => item[2]),
        naming,
      );
    }
  });
});

describe('the build said with letters', () => {
  test('the sentences, the tie rule as the earlier letter, in both languages', () => {
    useNaming('letters');
    const said = {
      en: [
        'Node C joins the tree through node A; the total is now 1. Node B now links through node C at cost 1 ' +
          'instead of 3 through node A. Node D now links through node C at cost 4; it had no link into the tree.',
        'Pass 1: node B is the cheapest outside the tree, cost 1 through node A. Nodes B, C and D all cost 1: ' +
          'the earlier letter is taken.',
        'Node C costs 1, as little as node B, but the program passes over an equal cost: it takes a later node ' +
          'only when it is strictly cheaper, so the earlier letter stays, and node B joins, at cost 1 through node A.',
      ],
      ro: [
        'Nodul C intră în arbore prin nodul A; totalul este acum 1. Nodul B se leagă acum prin nodul C cu costul 1 ' +
          'în loc de 3 prin nodul A. Nodul D se leagă acum prin nodul C cu costul 4; nu avea nicio muchie spre arbore.',
        'Pasul 1: nodul B este cel mai ieftin din afara arborelui, costul 1 prin nodul A. Nodurile B, C și D costă ' +
          'toate 1: se ia litera dintâi în alfabet.',
        'Nodul C costă 1, cât nodul B, dar programul trece peste un cost egal: ia un nod mai târziu doar când este ' +
          'strict mai ieftin, deci rămâne litera dintâi în alfabet, și intră nodul B, cu costul 1 prin nodul A.',
      ],
    };
    for (const [language, sentences] of Object.entries(said)) {
      useLanguage(language);
      assert.deepEqual(
        [
          stepSentence(EXAMPLE.steps, 2, EXAMPLE.graph),
          stepSentence(TIES.steps, 1, TIES.graph),
          judgeGuess(TIES.steps, 0, 3).say(),
        ],
        sentences,
      );
    }
  });

  test('the table and the Markdown name each node by its letter, a parent 0 as a dash', () => {
    useNaming('letters');
    const { rows } = EXAMPLE.steps[2];
    assert.deepEqual(
      [1, 2, 3, 4].map((i) => rowCells(rows[i], i)),
      [
        ['A', 'yes', '-', '-', '-'],
        ['B', 'no', 'C', '1', '-'],
        ['C', 'yes', '-', '-', 'A'],
        ['D', 'no', 'C', '4', '-'],
      ],
    );
    const markdown = stepsMarkdown(EXAMPLE.steps);
    assert.match(markdown, /^# Prim's passes from node A\n/);
    assert.match(markdown, /\| 1 \| C \| A \| 1 \| 1 \|\n\| 2 \| B \| C \| 1 \| 2 \|\n\| 3 \| D \| B \| 2 \| 4 \|/);
    // No row's node, nearest tree node or parent is a number.
    const cells = [...markdown.matchAll(/^\| (\S+) \| (?:yes|no) \| (\S+) \| [^|]+ \| (\S+) \|$/gm)];
    assert.equal(cells.length, 16, 'four tables of four rows');
    assert.doesNotMatch(cells.map((row) => row.slice(1).join(' ')).join(' '), /\d/);
  });
});

describe('answers in either naming', () => {
  test('check my work takes letters or numbers, in either case, and says what differs with letters', () => {
    const cases = [
      ['C B D', 'same', 'The same join order as the program’s.'],
      ['c b d', 'same', 'The same join order as the program’s.'],
      ['A C B D', 'same', 'The same join order as the program’s.'],
      ['3 2 4', 'same', 'The same join order as the program’s.'],
      ['- C A B', 'same', 'The same tree as the program’s.'],
      ['0 c 1 B', 'same', 'The same tree as the program’s.'],
      ['- A A B', 'differs', 'Node B: your link is B-A, cost 3; the program’s is B-C, cost 1.'],
      ['C D', 'differs', 'Pass 2: node D is not the program’s pick: its cheapest link into the tree costs 4 ' +
        '(through node C), and a link out of the tree costs 1.'],
      ['C B E', 'unreadable', 'E is not a node: the nodes are A to D.'],
      ['- c a 9', 'unreadable', '9 is neither 0 nor a node: the nodes are A to D.'],
      ['C, B; D', 'unreadable', 'Only nodes, as numbers or letters, separated by blanks, can be checked.'],
      ['', 'unreadable', 'Type a join order (the start node first or left out) or a parent list (4 letters).'],
      ['- C A B D', 'unreadable', '5 letters: a parent list has 4, one for each node, and a join order at most 4, ' +
        'the start node first.'],
    ];
    useNaming('letters');
    for (const [text, verdict, said] of cases) {
      const checked = checkWork(EXAMPLE.steps, EXAMPLE.graph, text);
      assert.deepEqual([checked.verdict, checked.say()], [verdict, said], text);
    }
    useLanguage('ro');
    assert.equal(
      checkWork(EXAMPLE.steps, EXAMPLE.graph, '- A A B').say(),
      'Nodul B: muchia dumneavoastră este B-A, costul 3; a programului este B-C, costul 1.',
    );
    assert.equal(
      checkWork(EXAMPLE.steps, EXAMPLE.graph, '- C A B D').say(),
      '5 litere: o listă de părinți are 4, câte un părinte pentru fiecare nod, iar o ordine de intrare cel mult 4, ' +
        'cu nodul de început primul.',
    );
    useNaming('numbers');
    assert.equal(checkWork(EXAMPLE.steps, EXAMPLE.graph, '- c a b').verdict, 'same', 'letters with numbers shown');
  });

  test('the table’s cells take letters, and say a wrong one with letters', () => {
    // The table after the join of C (asked at step 1): B re-pointed to C, D's first link through C.
    const answers = new Map([
      ['2:in-tree', false],
      ['2:nearest', 'a'],
      ['2:cost', '1'],
      ['2:parent', '-'],
      ['3:in-tree', true],
      ['3:nearest', '-'],
      ['3:cost', '-'],
      ['3:parent', 'A'],
      ['4:in-tree', false],
      ['4:nearest', 'c'],
      ['4:cost', '4'],
      ['4:parent', '0'],
    ]);
    useNaming('letters');
    assert.deepEqual(
      [programValue(EXAMPLE.steps, 1, 2, 'nearest'), programValue(EXAMPLE.steps, 1, 2, 'parent')],
      ['C', '-'],
    );
    const judged = judgeTable(EXAMPLE.steps, EXAMPLE.graph, 1, answers);
    assert.deepEqual([judged.right, judged.asked, judged.first.rule], [11, 12, 'repointed']);
    assert.equal(
      judged.first.say(),
      'Node B is re-pointed to node C, the node that joined: that link costs 1, strictly less than the 3 of its ' +
        'link to node A.',
    );
    useLanguage('ro');
    assert.equal(
      judged.first.say(),
      'Nodul B trece la nodul C, cel care a intrat: muchia aceea costă 1, strict mai puțin decât 3, costul ' +
        'muchiei lui spre nodul A.',
    );
    answers.set('2:nearest', 'E');
    assert.equal(
      judgeTable(EXAMPLE.steps, EXAMPLE.graph, 1, answers).first.say(),
      'Cel mai apropiat nod din arbore al nodului B: „E” nu se poate citi; se primește un nod, de la A la D, sau - ' +
        'unde nu există.',
    );
  });
});

describe('the file as the program read it, with letters', () => {
  test('its warnings keep the file’s numbers, each node of the graph with its letter beside', async () => {
    // A link of node 2 to itself, 1-3 given twice, and a record naming node 5 of 4.
    const { log } = await readFile(new TextEncoder().encode('4 4\n2 2 7\n1 3 1\n1 3 2\n4 5 1\n'));
    useNaming('letters');
    assert.deepEqual(
      warningsOf(log).map((warning) => warning.text),
      [
        'Record 1 links node 2 (B) to itself: its cost 7 goes on the diagonal, which the build never reads.',
        'Record 2 (1 (A)-3 (C), cost 1) is replaced by record 3 on line 4: a later record for the same pair ' +
          'replaces the cost.',
        'Record 4 names node 5, outside 1 to 4: its cost is stored in the table, but the build never reads it, ' +
          'and the tree never reaches that node.',
      ],
    );
  });
});

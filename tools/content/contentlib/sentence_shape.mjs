// Reads a JSON list of English sentences on stdin and writes, for each, the tags of
// its first word and its verb phrases, for the builder's check of broken sentences.
import nlp from 'compromise';

const chunks = [];
process.stdin.on('data', (c) => chunks.push(c));
process.stdin.on('end', () => {
  const sentences = JSON.parse(Buffer.concat(chunks).toString('utf8'));
  const out = sentences.map((s) => {
    const doc = nlp(s);
    const first = doc.terms().json()[0];
    const verbs = doc.verbs().json({ offset: true }).map((v) => {
      const before = s.slice(0, v.offset.start).toLowerCase().match(/[a-z']+/g) || [];
      return {
        before: before.length ? before[before.length - 1] : '',
        form: v.verb ? v.verb.grammar.form : '',
        infinitive: v.verb ? !!v.verb.grammar.isInfinitive : false,
        copula: v.verb ? !!v.verb.grammar.copula : false,
      };
    });
    return { first: first ? first.terms[0].tags : [], verbs };
  });
  process.stdout.write(JSON.stringify(out));
});

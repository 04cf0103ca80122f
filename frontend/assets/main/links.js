// The two link forms the page reads itself: a "nivra:" link to another document, and the query
// of a "?" link to a part of the shown one.
const SCHEME = 'nivra:';

// The DocumentLink {document, filter, select} of a "nivra:" link. Throws for a text without the
// scheme, without a document, or with a malformed escape in the document part.
export function parseNivraLink(text) {
  if (!text.startsWith(SCHEME)) {
    throw new Error(`Invalid nivra URL: missing "${SCHEME}" prefix`);
  }
  const rest = text.slice(SCHEME.length);
  const mark = rest.indexOf('?');
  const reference = mark < 0 ? rest : rest.slice(0, mark);
  if (reference === '') {
    throw new Error('Invalid nivra URL: empty document');
  }
  const parameters = new URLSearchParams(mark < 0 ? '' : rest.slice(mark + 1));
  return {
    document: decodeURIComponent(reference),
    filter: parameters.get('filter'),
    select: parameters.get('select'),
  };
}

export const isNivraLink = (text) => text.startsWith(SCHEME);

// The "filter" and "select" of a "?" link's query, each null when absent; a fragment is not
// part of the query.
export function queryOf(href) {
  const fragment = href.indexOf('#');
  const parameters = new URLSearchParams(href.slice(1, fragment < 0 ? undefined : fragment));
  return { filter: parameters.get('filter'), select: parameters.get('select') };
}

// What a "?" link, resolved against the page's address, names in the shown document: the
// section (the fragment when there is one, else "select") and the filter.
export function internalTarget(url) {
  const address = new URL(url);
  const name =
    address.hash === ''
      ? (address.searchParams.get('select') ?? '')
      : decodeURIComponent(address.hash.slice(1));
  return { name, filter: address.searchParams.get('filter') };
}

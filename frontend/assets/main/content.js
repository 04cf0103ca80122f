// The window's one shown document: its details, the sections of the last fetch and the
// ContentService for its id.
import { SectionIndex } from './section_index.js';

export class Content {
  constructor(serviceFactory, system) {
    this.serviceFactory = serviceFactory;
    this.system = system;
    this.documentId = 0;
    this.details = { id: 0, name: '', headings: true };
    this.index = new SectionIndex();
    this.service = serviceFactory.contentServiceFor(0);
  }

  get count() {
    return this.index.sections.length;
  }

  all() {
    return this.index.sections;
  }

  fromName(name) {
    return this.index.byName(name);
  }

  setDetails(details) {
    this.details = { id: details.id, name: details.name, headings: details.headings };
    this.documentId = details.id;
    document.title = details.name;
  }

  getDetails() {
    return { ...this.details };
  }

  async retrieve() {
    this.system.trace('Content.retrieve()');
    this.index = new SectionIndex();
    this.service = this.serviceFactory.contentServiceFor(this.documentId);
    this.index = await this.service.retrieveContents();
  }

  // The hits in the answer's order, with the answer's levels; ids not loaded are dropped. A hit
  // at its section's own level is that very section object, so the panes tell a list they
  // show already by identity.
  async search(text) {
    this.system.trace('Content.search()');
    const index = this.index;
    const hits = await this.service.retrieveSearch(text);
    const found = [];
    for (const hit of hits) {
      const section = index.byId(hit.id);
      if (section === undefined) {
        continue;
      }
      found.push(
        section.level === hit.level
          ? section
          : { id: hit.id, level: hit.level, name: section.name, content: section.content },
      );
    }
    return found;
  }

  openInEditor() {
    this.service.edit();
  }

  openDocumentFolder() {
    this.service.openDocumentFolder();
  }
}

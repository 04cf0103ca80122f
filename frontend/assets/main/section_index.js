// The sections of one fetch, found by id and by normalised name.
export function normaliseName(name) {
  return name.trim().toLowerCase().replace(/ /g, '_');
}

export class SectionIndex {
  constructor(sections = []) {
    this.sections = sections;
    this.ids = new Map();
    this.names = new Map();
    sections.forEach((section, position) => {
      this.ids.set(section.id, position);
      if (section.name !== null && section.name !== undefined && section.name !== '') {
        this.names.set(normaliseName(section.name), position);
      }
    });
  }

  byId(id) {
    const position = this.ids.get(id);
    return position === undefined ? undefined : this.sections[position];
  }

  byName(name) {
    const position = this.names.get(normaliseName(name));
    return position === undefined ? undefined : this.sections[position];
  }
}

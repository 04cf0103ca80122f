// The about page (a stub until the small pages are built).
import { shell } from './elements.js';

document.getElementById('name').textContent = 'Nivra';
document.getElementById('version').textContent = shell()?.platform ?? '';

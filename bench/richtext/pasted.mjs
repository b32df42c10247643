// Markup as it arrives from other programs: the clipboard of a word
// processor, of an online document, of a web page and of a spreadsheet, each
// written the way those programs write it (their class names, inline styles,
// conditional comments and fragment markers), with a few paragraphs of words.

const WORDS =
  'Our bakery opens every morning at six with warm rolls, rye loaves and sweet pastries baked on the premises. ' +
  'On Saturdays we add cinnamon buns & poppy seed rolls; orders for cakes need two days\u2019 notice.';

export function wordProcessor(paragraphs = 12) {
  let body = '';
  for (let i = 0; i < paragraphs; i++) {
    body +=
      `<p class=MsoNormal style='margin-bottom:8.0pt;line-height:107%'><span lang=EN-GB style='font-size:12.0pt;` +
      `line-height:107%;font-family:"Calibri",sans-serif;mso-ascii-theme-font:minor-latin;color:#1F3864'>` +
      `${i % 3 === 0 ? '<b style="mso-bidi-font-weight:normal">Opening hours</b> ' : ''}${WORDS}` +
      `<o:p></o:p></span></p>\r\n`;
    if (i % 4 === 3) {
      body +=
        `<p class=MsoListParagraphCxSpFirst style='text-indent:-18.0pt;mso-list:l0 level1 lfo1'><![if !supportLists]>` +
        `<span style='font-family:Symbol'>\u00b7<span style='font:7.0pt "Times New Roman"'>&nbsp;&nbsp;</span></span>` +
        `<![endif]><span lang=EN-GB>Sourdough on <i>Fridays</i><o:p></o:p></span></p>\r\n`;
    }
  }
  return (
    `<html xmlns:o="urn:schemas-microsoft-com:office:office" xmlns:w="urn:schemas-microsoft-com:office:word">` +
    `<head><meta http-equiv=Content-Type content="text/html; charset=utf-8"><meta name=Generator content="Microsoft Word 15">` +
    `<style><!--p.MsoNormal{margin:0cm;font-size:11.0pt;font-family:"Calibri",sans-serif;}--></style>` +
    `<!--[if gte mso 9]><xml><w:WordDocument><w:View>Normal</w:View></w:WordDocument></xml><![endif]--></head>` +
    `<body lang=EN-GB style='tab-interval:36.0pt'><!--StartFragment-->${body}<!--EndFragment--></body></html>`
  );
}

export function onlineDocument(paragraphs = 12) {
  let body = '';
  for (let i = 0; i < paragraphs; i++) {
    const span = (words, extra = '') =>
      `<span style="font-size:11pt;font-family:Arial,sans-serif;color:#000000;background-color:transparent;` +
      `font-weight:${extra ? 700 : 400};font-style:normal;font-variant:normal;text-decoration:none;` +
      `vertical-align:baseline;white-space:pre;white-space:pre-wrap;">${words}</span>`;
    body +=
      `<p dir="ltr" style="line-height:1.38;margin-top:0pt;margin-bottom:0pt;">` +
      `${span('Fresh today: ', 'bold')}${span(WORDS)}</p>` +
      (i % 5 === 4
        ? `<ul style="margin-top:0;margin-bottom:0;"><li dir="ltr" style="list-style-type:disc;">` +
          `<p dir="ltr" role="presentation">${span('Rye')}</p></li><li dir="ltr"><p dir="ltr" role="presentation">` +
          `${span('Spelt')}</p></li></ul>`
        : '<br>');
  }
  return `<meta charset="utf-8"><b style="font-weight:normal;" id="docs-internal-guid-5f1c2a7e-7fff-4b1e-8c2d">${body}</b>`;
}

export function webPage(paragraphs = 12) {
  let article = '';
  for (let i = 0; i < paragraphs; i++) {
    article +=
      `<p class="article__body-text">${WORDS} <a href="https://example.com/menu?ref=${i}" ` +
      `onclick="track('menu',${i})" class="inline-link">See the menu</a>.</p>`;
    if (i % 4 === 0) {
      article +=
        `<figure class="article__figure"><img src="https://cdn.example.com/img/${i}.jpg" srcset="a.jpg 1x, b.jpg 2x" ` +
        `alt="Bread on a shelf" loading="lazy"><figcaption>Photo: the shop</figcaption></figure>` +
        `<div class="ad-slot" data-slot="${i}"><script>window.ads=(window.ads||[]).concat(${i})</script></div>`;
    }
  }
  return (
    `<div class="page"><nav class="site-nav"><ul><li><a href="/">Home</a></li><li><a href="/about">About</a></li></ul></nav>` +
    `<article itemscope itemtype="https://schema.org/Article"><h1 class="article__title">Baking at dawn</h1>` +
    `<div class="article__meta"><span class="author">By <a href="/staff/ann">Ann</a></span> \u00b7 <time>May 3</time></div>` +
    `${article}</article><aside class="related"><h2>Related</h2><ul><li><a href="/x">More bread</a></li></ul></aside>` +
    `<style>.page{max-width:60rem}</style></div>`
  );
}

export function spreadsheet(rows = 40) {
  let body = '';
  for (let r = 0; r < rows; r++) {
    body += `<tr height=20 style='height:15.0pt'>`;
    for (let c = 0; c < 6; c++) {
      body += `<td height=20 class=xl65 style='height:15.0pt;border-top:none' x:num="${r * 6 + c}">${c === 0 ? 'Loaf' : r * c}</td>`;
    }
    body += '</tr>';
  }
  return (
    `<html xmlns:x="urn:schemas-microsoft-com:office:excel"><body link="#0563C1" vlink="#954F72">` +
    `<table border=0 cellpadding=0 cellspacing=0 width=384 style='border-collapse:collapse;width:288pt'>` +
    `<col width=64 span=6 style='width:48pt'><!--StartFragment-->${body}<!--EndFragment--></table></body></html>`
  );
}

export const PASTED = [
  ['word processor', wordProcessor()],
  ['online document', onlineDocument()],
  ['web page', webPage()],
  ['spreadsheet', spreadsheet()],
];

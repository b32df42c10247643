// The fixed style sheet of every website: the site class vocabulary, the menu
// bar, social icons and the phone-width rules. The source holds one rule per
// line (rules of an at-rule indented inside it); the sheet itself is one line
// without optional blanks. The editor page installs it as its style element
// "siteCss", the export writes it as the first line of style.css and the
// preview inlines it.
const RULES = String.raw`
body,html{margin:0;padding:0}
.qm-site{font-family:Georgia,"Times New Roman",serif;color:#2b2924;line-height:1.5;--qm-content-w:70rem}
.qm-section{padding:4rem 1.5rem}
.qm-section[data-padding=small]{padding-top:2rem;padding-bottom:2rem}
.qm-section[data-padding=medium]{padding-top:4rem;padding-bottom:4rem}
.qm-section[data-padding=large]{padding-top:6rem;padding-bottom:6rem}
.qm-row{max-width:var(--qm-content-w,70rem);margin:0 auto;display:grid;grid-template-columns:repeat(12,1fr);gap:1.5rem;align-items:center;margin-bottom:1.25rem}
.qm-row:last-child{margin-bottom:0}
.qm-el-text h1,.qm-el-text h2,.qm-el-text p{margin:0}
.qm-el-text.variant-heading{font-size:clamp(1.375rem, 5vw, 3rem);font-weight:700;line-height:1.15}
.qm-el-text.variant-subheading{font-size:clamp(1.2rem, 3vw, 1.6rem);font-weight:600}
.qm-el-text.variant-body{font-size:1.2rem}
.qm-el-text.variant-heading.ts-small{font-size:clamp(1.125rem, 3.4vw, 2rem)}
.qm-el-text.variant-heading.ts-large{font-size:clamp(1.375rem, 5.8vw, 3.5rem)}
.qm-el-text.variant-heading.ts-xlarge{font-size:clamp(1.375rem, 6.7vw, 4rem);line-height:1.1}
.qm-el-text.variant-subheading.ts-small{font-size:clamp(1rem, 2.2vw, 1.25rem)}
.qm-el-text.variant-subheading.ts-large{font-size:clamp(1.3rem, 3.6vw, 2rem)}
.qm-el-text.variant-subheading.ts-xlarge{font-size:clamp(1.4rem, 4.4vw, 2.4rem)}
.qm-el-text.variant-body.ts-xsmall{font-size:.95rem}
.qm-el-text.variant-body.ts-small{font-size:1.05rem}
.qm-el-text.variant-body.ts-large{font-size:1.4rem}
.qm-el-text.variant-body.ts-xlarge{font-size:1.65rem}
.qm-el-text.align-center{text-align:center}
.qm-el-text.align-right{text-align:right}
.qm-el-text.align-justify{text-align:justify;-webkit-hyphens:auto;hyphens:auto}
.qm-el-text h1,.qm-el-text h2{text-wrap:balance}
.qm-el-text li,.qm-el-text p{text-wrap:pretty}
.qm-el-text.tw-medium>*{max-width:40rem}
.qm-el-text.tw-narrow>*{max-width:32rem}
.qm-el-text.align-center>*{margin-left:auto;margin-right:auto}
.qm-el-text.align-right>*{margin-left:auto}
.qm-el-text ol,.qm-el-text ul{margin:.4em 0;padding-left:1.4em}
.qm-el-text li{margin:.15em 0}
.qm-text-flow>:first-child{margin-top:0}
.qm-text-flow>:last-child{margin-bottom:0}
.qm-el-text.align-center ol,.qm-el-text.align-center ul,.qm-el-text.align-right ol,.qm-el-text.align-right ul{list-style-position:inside;padding-left:0}
.qm-el-image img{width:100%;height:14rem;display:block;border-radius:14px}
.qm-el-image.fit-cover img{object-fit:cover}
.qm-el-image.fit-contain img{object-fit:contain;background:#eee}
.qm-el-image .placeholder{width:100%;height:14rem;border-radius:14px;display:flex;align-items:center;justify-content:center;background:repeating-linear-gradient(45deg,#e4e0d8,#e4e0d8 10px,#ece9e2 10px,#ece9e2 20px);color:#8a8478;font-size:.85rem;text-align:center;padding:.5rem;box-sizing:border-box}
.qm-img-link{display:block;outline:0}
.qm-img-link img{transition:opacity .15s ease}
.qm-img-link:hover img{opacity:.85}
.qm-img-link:focus-visible .placeholder,.qm-img-link:focus-visible img{outline:3px solid #1a1a1a;outline-offset:2px;box-shadow:0 0 0 2px #fff}
.qm-el-button{display:flex;flex-wrap:wrap;align-items:center;gap:.75rem 1rem}
.qm-btn{display:inline-block;text-decoration:none;font-size:1.2rem;line-height:1.2;padding:.7425rem 1.77rem;border-radius:6px;font-family:inherit}
.qm-btn.style-primary{background:var(--qm-button,var(--qm-accent,#2b6a4f));color:var(--qm-btn-ink,#fff)}
.qm-btn.style-secondary{background:0 0;color:var(--qm-button,var(--qm-accent,#2b6a4f));border:3px solid var(--qm-button,var(--qm-accent,#2b6a4f))}
.qm-el-button.align-left{justify-content:flex-start}
.qm-el-button.align-center{justify-content:center}
.qm-el-button.align-right{justify-content:flex-end}
.qm-btn{text-align:center;transition:background-color .15s ease,color .15s ease,box-shadow .15s ease,transform .1s ease}
.qm-btn:hover{transform:translateY(-1px);box-shadow:0 4px 12px rgba(0,0,0,.18)}
.qm-btn.style-primary:hover{background-image:linear-gradient(rgba(0,0,0,.12),rgba(0,0,0,.12))}
.qm-btn.style-secondary:hover{background-color:var(--qm-button,var(--qm-accent,#2b6a4f));color:var(--qm-btn-ink,#fff)}
.qm-btn:active{transform:translateY(1px);box-shadow:none}
.qm-btn:focus-visible{outline:3px solid #1a1a1a;outline-offset:2px;box-shadow:0 0 0 2px #fff}
@media (prefers-reduced-motion:reduce){
  .qm-btn{transition:none}
  .qm-btn:active,.qm-btn:hover{transform:none}
}
.qm-btn .qm-ico{display:inline-block;width:1.1em;height:1.1em;vertical-align:-.2em;margin-right:.5em}
.qm-btn.style-link{background:0 0;color:var(--qm-button,var(--qm-accent,#2b6a4f));padding-left:0!important;padding-right:0!important;border-radius:0}
.qm-btn.style-link::after{content:"\2192";display:inline-block;margin-left:.45em;transition:transform .15s ease}
.qm-btn.style-link:hover{transform:none;box-shadow:none;text-decoration:underline;text-decoration-thickness:2px;text-underline-offset:.2em}
.qm-btn.style-link:hover::after{transform:translateX(4px)}
.qm-btn.style-link:active{transform:none}
@media (prefers-reduced-motion:reduce){
  .qm-btn.style-link::after{transition:none}
  .qm-btn.style-link:hover::after{transform:none}
}
.qm-el-spacer{grid-column:span 12;width:100%}
.qm-el-spacer.h-small{height:1rem}
.qm-el-spacer.h-medium{height:2rem}
.qm-el-spacer.h-large{height:4rem}
.qm-section.tone-light,.qm-section.tone-light .qm-el-text:not(.tone-dark *){color:#fff}
.qm-el-text a{color:var(--qm-accent,#2b6a4f)}
.qm-el-card.tone-light .qm-el-text a,.qm-section.tone-light .qm-el-text a:not(.tone-dark *){color:#fff}
.qm-section.tone-light .qm-btn.style-secondary:not(.tone-dark *){color:#fff;border-color:#fff}
.qm-el-card.tone-light .qm-btn.style-secondary:hover,.qm-section.tone-light .qm-btn.style-secondary:hover:not(.tone-dark *){background-color:#fff;color:#2b2924}
.qm-el-card.tone-light .qm-btn.style-link,.qm-section.tone-light .qm-btn.style-link:not(.tone-dark *){color:#fff}
.qm-nav{display:flex;align-items:center;justify-content:space-between;gap:1rem;padding:.9rem max(1.5rem,calc((100% - var(--qm-content-w,70rem))/ 2));background:#fff;border-bottom:1px solid rgba(0,0,0,.09)}
.qm-nav.sticky{position:sticky;top:0;z-index:30}
.qm-nav.tone-light{color:#fff;border-bottom-color:rgba(255,255,255,.16)}
.qm-nav.bar-top{border-bottom-color:transparent}
.qm-nav-name{font-weight:700;font-size:1.3rem;white-space:nowrap}
.qm-nav-name{color:inherit;text-decoration:none}
.qm-nav-name.has-logo{display:flex;align-items:center;gap:.65rem;color:inherit;text-decoration:none}
.qm-nav-logo{display:block;height:2.4rem;width:auto;max-width:14rem;object-fit:contain;flex-shrink:0}
.qm-nav-name.logo-small .qm-nav-logo{height:1.8rem}
.qm-nav-name.logo-large .qm-nav-logo{height:3.2rem;max-width:18rem}
.qm-nav-name.has-logo span{min-width:0;overflow:hidden;text-overflow:ellipsis}
.qm-nav-links{display:flex;flex-wrap:wrap;gap:1.3rem}
.qm-nav-links a{color:inherit;text-decoration:none;font-size:1.05rem}
.qm-nav-links a:hover,.qm-nav-links a[aria-current=page]{text-decoration:underline;text-underline-offset:.3em}
.qm-nav.has-cta .qm-nav-links{margin-left:auto}
.qm-nav .qm-btn.qm-nav-cta{flex-shrink:0;font-size:1rem;line-height:1.2;padding:.6rem 1.2rem;white-space:nowrap}
.qm-nav .qm-btn.qm-nav-cta.on-same{background:0 0;color:inherit;border:2px solid currentColor;padding:calc(.6rem - 2px) calc(1.2rem - 2px)}
.qm-menu-mark{position:fixed;top:0;left:0;width:0;height:0;overflow:hidden}
.qm-menu-btn{display:none}
.qm-section{scroll-margin-top:4.5rem}
@media (prefers-reduced-motion:no-preference){
  html:has(>body>.qm-site){scroll-behavior:smooth}
}
@media (max-width:600px){
  .qm-nav{flex-wrap:wrap;justify-content:flex-end;gap:.5rem .9rem;padding:.6rem 1rem}
  .qm-nav-name{flex:1 1 0;min-width:0;overflow:hidden;text-overflow:ellipsis;font-size:1.15rem}
  .qm-nav-logo{height:1.9rem;max-width:40vw}
  .qm-nav-name.logo-small .qm-nav-logo{height:1.5rem}
  .qm-nav-name.logo-large .qm-nav-logo{height:2.4rem;max-width:45vw}
  .qm-nav-links{flex-wrap:nowrap;gap:.95rem}
  .qm-nav-links a{font-size:1rem}
  .qm-nav .qm-btn.qm-nav-cta{order:1;font-size:.95rem;padding:.5rem .95rem}
  .qm-nav .qm-btn.qm-nav-cta.on-same{padding:calc(.5rem - 2px) calc(.95rem - 2px)}
  .qm-nav.has-menu-btn .qm-menu-btn{display:inline-block;order:2;cursor:pointer;color:inherit;text-decoration:none;font-size:1rem;line-height:1.2;padding:.5rem .9rem;border:1px solid currentColor;border-radius:6px}
  .qm-nav.has-menu-btn .qm-menu-btn:focus-visible{outline:2px solid var(--qm-accent,#2b6a4f);outline-offset:2px}
  .qm-nav.has-menu-btn .qm-menu-close{display:none}
  .qm-nav.has-menu-btn .qm-menu-mark.open:target~.qm-menu-open{display:none}
  .qm-nav.has-menu-btn .qm-menu-mark.open:target~.qm-menu-close{display:inline-block}
  .qm-nav.has-menu-btn:not(.sticky){position:relative;z-index:30}
  .qm-nav.has-menu-btn .qm-nav-links{display:none;position:absolute;top:100%;left:0;right:0;flex-direction:column;gap:0;padding:0 1rem .3rem;background:inherit;border-bottom:inherit;box-shadow:0 .5rem 1rem rgba(0,0,0,.12);max-height:calc(100vh - 4.5rem);overflow-y:auto}
  .qm-nav.has-menu-btn .qm-menu-mark.open:target~.qm-nav-links{display:flex}
  .qm-nav.has-menu-btn .qm-nav-links a{display:block;padding:.8rem .2rem;font-size:1.1rem;border-top:1px solid rgba(0,0,0,.1)}
  .qm-nav.tone-light.has-menu-btn .qm-nav-links a{border-top-color:rgba(255,255,255,.2)}
}
.qm-social{display:flex;justify-content:center;gap:1.1rem;margin-top:1rem}
.qm-social a{color:inherit;opacity:.75;transition:opacity .12s;display:inline-flex}
.qm-social a:hover{opacity:1}
.qm-social svg{width:1.4rem;height:1.4rem;display:block}
.qm-social-bar{padding:1.6rem 1rem;background:#fff}
.qm-social-bar .qm-social{margin-top:0}
.qm-social.own-color a{opacity:1}
.qm-social.own-color a:hover{opacity:.8}
.qm-el-social .qm-social{margin-top:0;flex-wrap:wrap}
.qm-el-social.align-left .qm-social{justify-content:flex-start}
.qm-el-social.align-right .qm-social{justify-content:flex-end}
.qm-el-social.size-small .qm-social{gap:.8rem}
.qm-el-social.size-small svg{width:1.1rem;height:1.1rem}
.qm-el-social.size-large .qm-social{gap:1.5rem}
.qm-el-social.size-large svg{width:2.1rem;height:2.1rem}
.qm-el-social.size-xlarge .qm-social{gap:2rem}
.qm-el-social.size-xlarge svg{width:3rem;height:3rem}
.qm-social-empty{font-size:.9rem;opacity:.65;padding:.5rem;border:1px dashed currentColor;border-radius:6px;text-align:center}
.qm-el-card{display:flex;flex-direction:column;gap:1rem;overflow:hidden}
.qm-el-card.pad-none{padding:0}
.qm-el-card.pad-xsmall{padding:.5rem}
.qm-el-card.pad-small{padding:.9rem}
.qm-el-card.pad-medium{padding:1.5rem}
.qm-el-card.pad-large{padding:2.25rem}
.qm-el-card.place-y-top{justify-content:flex-start}
.qm-el-card.place-y-center{justify-content:center}
.qm-el-card.place-y-bottom{justify-content:flex-end}
.qm-el-card.place-x-left{align-items:stretch}
.qm-el-card.place-x-center{align-items:center}
.qm-el-card.place-x-right{align-items:flex-end}
.qm-el-card.corner-none{border-radius:0}
.qm-el-card.corner-soft{border-radius:8px}
.qm-el-card.corner-round{border-radius:20px}
.qm-el-card.tone-light,.qm-el-card.tone-light .qm-el-text{color:#fff}
.qm-el-card.tone-dark{color:#2b2924}
.qm-el-card.tone-light .qm-btn.style-secondary{color:#fff;border-color:#fff}
.qm-row.v-top{align-items:start}
.qm-row.v-bottom{align-items:end}
.qm-row.v-equal{align-items:stretch}
.qm-row.v-equal .qm-el-image img{height:100%;min-height:14rem}
.qm-row.v-equal .qm-el-image .placeholder{height:100%;min-height:14rem}
.qm-row.v-equal .qm-el-image .qm-img-link{height:100%}
@media (max-width:600px){
  .qm-row{gap:1rem}
  .qm-el-button.is-group>.qm-btn{flex:1 1 auto}
  .qm-el-button.phone-full>.qm-btn{flex:1 1 100%}
  .qm-row>*{grid-column:span 12!important}
  .qm-row>.bp-middle{width:auto!important;justify-self:stretch!important}
  .qm-el-text.align-justify{text-align:left;-webkit-hyphens:manual;hyphens:manual}
  .qm-row.v-equal .qm-el-image img{height:14rem;min-height:0}
  .qm-row.v-equal .qm-el-image .placeholder{height:14rem;min-height:0}
  .qm-el-text.variant-body.ts-xlarge{font-size:1.5rem}
  .qm-el-card.pad-xsmall{padding:.375rem}
  .qm-el-card.pad-small{padding:.7rem}
  .qm-el-card.pad-medium{padding:1.1rem}
  .qm-el-card.pad-large{padding:1.5rem}
  .qm-section[data-padding=small]{padding-top:1rem;padding-bottom:1rem}
  .qm-section[data-padding=medium]{padding-top:2rem;padding-bottom:2rem}
  .qm-section[data-padding=large]{padding-top:3rem;padding-bottom:3rem}
  .qm-el-spacer.h-small{height:.5rem}
  .qm-el-spacer.h-medium{height:1rem}
  .qm-el-spacer.h-large{height:2rem}
}
`;

export const BASE_SHEET = RULES.split('\n')
  .map((line) => line.trim())
  .join('');

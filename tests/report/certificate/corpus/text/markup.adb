|Kopf
_fett "zwei Worte" 'ein zitat
zeile ohne ende "offen
°Schluss

|
°
_

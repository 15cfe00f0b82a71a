Die energetische Qualität eines Gebäudes kann durch die Berechnung des Energiebedarfs unter Annahme von
standardisierten Randbedingungen oder durch die Auswertung des Energieverbrauchs ermittelt werden. Als
Bezugsfläche dient die Nettogrundfläche nach der EnEV. Teil des Energieausweises sind die
°Modernisierungsempfehlungen (Seite 4).
Der Energieausweis wurde auf der Grundlage von Berechnungen des Energiebedarfs erstellt
(Energiebedarfsausweis). Die Ergebnisse sind auf Seite 2 dargestellt. Die Vergleichswerte beruhen auf den
Anforderungswerten der EnEV für das Gebäude als Neubau und als modernisierter Altbau. Zusätzliche
Informationen zum Verbrauch sind freiwillig. Diese Art der Ausstellung ist bei Neubauten und bei bestimmten
°Modernisierungen verpflichtend.
Der Energieausweis wurde auf der Grundlage von Auswertungen des Energieverbrauchs erstellt
(Energieverbrauchsausweis). Die Ergebnisse sind auf Seite 3 dargestellt. Die Vergleichswerte beruhen auf
°statistischen Auswertungen.
Das Berechnungsverfahren ist durch die EnEV vorgegeben.
Insbesondere wegen standardisierter Randbedingungen erlauben die
angegebenen Werte keine Rückschlüsse auf den tatsächlichen
Energieverbrauch. Die ausgewiesenen Bedarfswerte sind spezifische
Werte nach der EnEV pro Quadratmeter beheizter oder gekühlter
°Nettogrundfläche.
°
°
Das Verfahren zur Ermittlung des Energieverbrauchs ist
durch die EnEV vorgegeben. Die Werte sind spezifische
Werte pro Quadratmeter Nettogrundfläche nach der EnEV.
Der tatsächliche Energieverbrauch weicht insbesondere
wegen des Witterungseinflusses und sich ändernden
°Nutzerverhaltens vom angegebenen Verbrauch ab.
°
°
|Hinweise zu den Angaben über die energetische Qualität
Die Angaben im Energieausweis beziehen sich auf das gesamte
Nichtwohngebäude oder auf den bezeichneten Gebäudeteil, der als
eigenes Gebäude gilt. Der Energieausweis dient lediglich der
Information und ist dafür gedacht, einen überschlägigen Vergleich von
°Gebäuden zu ermöglichen.
|Primärenergiebedarf – Seite 2
Der Primärenergiebedarf bildet die Gesamtenergieeffizienz eines
Gebäudes ab. Er berücksichtigt neben der Endenergie auch die
sogenannte Vorkette (Erkundung, Gewinnung, Verteilung, Umwandlung)
der jeweils eingesetzten Energieträger. Kleine Werte signalisieren einen
geringen Bedarf und damit eine hohe Energieeffizienz sowie eine die
Ressourcen und die Umwelt schonende Energienutzung. Die
angegebenen Vergleichswerte geben für das Gebäude die
Anforderungen der EnEV an, die zum Zeitpunkt der Ausstellung für
einen entsprechenden Neubau und für die Modernisierung des Altbaus
°gelten.
|Mittlere Wärmedurchgangskoeffizienten – Seite 2
Die mittleren Wärmedurchgangskoeffizienten sind ein Maß für die
Qualität des baulichen Wärmeschutzes der Außenbauteile. Sie werden
für opake Bauteile, transparente Bauteile, Vorhangfassaden und
Lichtkuppeln getrennt ermittelt und mit den Höchstwerten der EnEV
verglichen. Kleine Werte signalisieren einen guten baulichen
°Wärmeschutz.
|Endenergiebedarf – Seite 2
Der Endenergiebedarf gibt die nach technischen Regeln berechnete,
jährlich benötigte Energiemenge für Heizung, Warmwasser, eingebaute
Beleuchtung, Lüftung und Kühlung an. Er wird unter Standardklima und
Standardnutzungsbedingungen errechnet und ist ein Maß für die
°Energieeffizienz eines Gebäudes und seiner Anlagentechnik.
|Modernisierungsempfehlungen – Seite 4
Die Empfehlungen des Ausstellers zur kostengünstigen Verbesserung
der Energieeffizienz sind Teil des Energieausweises. Sie beziehen sich
auf Maßnahmen am Gebäude und an seiner Anlagentechnik, die in
Verbindung mit einer größeren Modernisierung oder als
Einzelmaßnahme durchgeführt werden können. Die angegebenen
Amortisationszeiten und Kosten pro eingesparter Kilowattstunde
Endenergie sind grobe Schätzungen; sie ersetzen keine Energieberatung
°und keine Planung im Einzelfall.
|Aushang
Ein Energieausweis für ein Gebäude mit starkem Publikumsverkehr, der
auf behördlicher Nutzung beruht, oder für ein Gebäude mit mehr als
500 Quadratmetern Nutzfläche und starkem Publikumsverkehr ist an
einer für die Öffentlichkeit gut sichtbaren Stelle auszuhängen. Dafür
enthält dieser Energieausweis die Aushangseiten, die die wesentlichen
°Angaben des Ausweises zusammenfassen.
|Gemischt genutzte Gebäude
Für Gebäude, die teilweise zu Wohnzwecken und teilweise zu anderen
Zwecken genutzt werden, sind unter bestimmten Voraussetzungen
getrennte Energieausweise für den Wohnteil und den Nichtwohnteil
°auszustellen.
°
°
°
°
°
°
|Endenergiebedarf und Aufteilung – Seite 2
Der Endenergiebedarf ist die Energiemenge, die unter
Standardbedingungen an der Gebäudegrenze bereitgestellt werden muss,
getrennt nach Wärme und Strom. Der Anteil der einzelnen Energieträger
wird in der Tabelle auf Seite 2 ausgewiesen; weitere Energieträger
°stehen in der Anlage.
|Angaben zum EEWärmeG – Seite 2
Nach dem Erneuerbare-Energien-Wärmegesetz (EEWärmeG) müssen
Neubauten und bestimmte öffentliche Gebäude in bestimmtem Umfang
erneuerbare Energien zur Deckung des Wärme- und Kältebedarfs nutzen.
In dem Feld werden die Art der eingesetzten erneuerbaren Energien und
der prozentuale Anteil an der Pflichterfüllung angegeben. Alternativ
können Ersatzmaßnahmen ergriffen werden, etwa eine über die
Anforderungen der EnEV hinausgehende Verbesserung der
°Energieeffizienz.
|Gebäudezonen – Seite 2
Für die Berechnung wird das Gebäude nach seiner Nutzung in Zonen
geteilt. Angegeben sind die Zonen mit ihrer Nettogrundfläche und ihrem
°Anteil an der gesamten Nettogrundfläche.
|Endenergieverbrauch – Seite 3
Der Endenergieverbrauch wird für das Gebäude auf der Basis der
Abrechnungen von Heiz- und Stromkosten oder anderer Verbrauchsdaten
ermittelt. Dabei werden die Energieverbrauchsdaten des gesamten
Gebäudes und nicht der einzelnen Nutzungseinheiten zugrunde gelegt.
Über Klimafaktoren wird der erfasste Energieverbrauch für die Heizung
hinsichtlich der konkreten örtlichen Wetterdaten auf einen
deutschlandweiten Mittelwert umgerechnet. Der Endenergieverbrauch für
Wärme und der für Strom werden getrennt ausgewiesen. Kleine Werte
signalisieren einen geringen Verbrauch. Die Vergleichswerte sind für die
°angegebene Gebäudekategorie oder Nutzung bekannt gemacht worden.
|Primärenergieverbrauch – Seite 3
Der Primärenergieverbrauch geht aus dem Endenergieverbrauch hervor.
Wie der Primärenergiebedarf wird er mit Hilfe von Umrechnungsfaktoren
ermittelt, die die Vorkette der jeweils eingesetzten Energieträger
°berücksichtigen.
|Vergleichswerte – Seite 3
Die Vergleichswerte für den Energieverbrauch sind nach
Gebäudekategorien oder Nutzungen bekannt gemacht. Bei Gebäuden mit
mehreren Nutzungen werden sie nach den Anteilen der jeweiligen
Nettogrundfläche gewichtet. Die Vergleichswerte sind auf der Skala
durch einen Pfeil gekennzeichnet; sie erlauben einen überschlägigen
°Vergleich mit Gebäuden gleicher Nutzung.
|Hinweise zur Verwendung
Der Energieausweis gilt zehn Jahre ab dem Tag der Ausstellung, sofern
das Gebäude nicht so geändert wird, dass sich die energetischen
Kennwerte wesentlich ändern. Er ist vom Aussteller unterschrieben und
°mit der Registriernummer versehen.
°
°
°
°
°
°
°
°
°

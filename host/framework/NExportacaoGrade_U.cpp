// Export of a result view to text formats.
#include "host/framework/NExportacaoGrade_U.h"

#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NGerentecxGrid_U.h"

#include <QSaveFile>
#include <QStringList>
#include <vector>

namespace Nutilgrid {

namespace {
// Turns a grid view into CSV, HTML, XML or aligned plain text, built whole in memory and written
// to a file on request. The visible fields fix the columns; captions and cell texts are collected
// first, in that same order, so one index serves field, caption and cell. The chosen format then
// only lays out those texts. Without an active dataset the output holds the headings, or an empty
// root element in XML.
QString Csv(const QString& t, QChar sep)
{
    if (!t.contains(sep) && !t.contains(u'"') && !t.contains(u'\n'))
        return t;
    // With ";" as separator, the cell 1;2 "x" becomes "1;2 ""x""", so a reader takes it as one
    // cell.
    return u'"' + QString(t).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString Html(const QString& t)
{
    // This serves the XML output too: it escapes the angle brackets, ampersand and double quote,
    // as both element text and the quoted titulo attribute need.
    return t.toHtmlEscaped();
}

// XML element name of a caption: letters, digits and "_" only, never starting with a digit.
QString NomeXml(const QString& campo)
{
    QString n;
    for (QChar c : campo)
        n += c.isLetterOrNumber() || c == u'_' ? c : u'_';
    // "VL.TOTAL" becomes "VL_TOTAL", "2VIA" becomes "_2VIA", and an empty name becomes "_".
    if (n.isEmpty() || n.at(0).isDigit())
        n.prepend(u'_');
    return n;
}
} // namespace

QString TextoExportacao(TnGerentecxGrid& view, TnFormatoTexto formato, QChar separador)
{
    TnClientDataSet* ds = view.DataSet();
    const QStringList campos = view.CamposVisiveis();
    QStringList captions;
    for (const QString& c : campos) {
        const TnColunaGrid* col = view.Coluna(c);
        // A column without a caption, or not known to the view, is headed by its field name.
        captions << (col && !col->caption.isEmpty() ? col->caption : c);
    }
    std::vector<QStringList> linhas;
    if (ds && ds->Active()) {
        std::vector<TField*> f;
        // Fields are looked up once, before the walk. A name the dataset lacks stays as null and
        // gives empty cells, so each row keeps as many cells as there are captions.
        for (const QString& c : campos)
            f.push_back(ds->FindField(c));
        // The walk moves the dataset's own cursor, so the current row is marked here and returned
        // to afterwards if the mark is still valid.
        const TBookmark marca = ds->GetBookmark();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QStringList l;
            for (TField* campo : f)
                l << (campo ? campo->DisplayText() : QString());
            linhas.push_back(l);
        }
        if (ds->BookmarkValid(marca))
            ds->GotoBookmark(marca);
    }
    QString s;
    switch (formato) {
    case TnFormatoTexto::Csv: {
        auto linha = [&](const QStringList& l) {
            QStringList c;
            for (const QString& t : l)
                c << Csv(t, separador);
            s += c.join(separador) + u'\n';
        };
        linha(captions);
        for (const QStringList& l : linhas)
            linha(l);
        break;
    }
    case TnFormatoTexto::Html: {
        s += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n<table border=\"1\">\n<tr>")
                 .arg(Html(view.Caption()));
        for (const QString& c : captions)
            s += QStringLiteral("<th>") + Html(c) + QStringLiteral("</th>");
        s += QStringLiteral("</tr>\n");
        for (const QStringList& l : linhas) {
            s += QStringLiteral("<tr>");
            for (const QString& t : l)
                s += QStringLiteral("<td>") + Html(t) + QStringLiteral("</td>");
            s += QStringLiteral("</tr>\n");
        }
        s += QStringLiteral("</table>\n</body></html>\n");
        break;
    }
    case TnFormatoTexto::Xml: {
        s += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<registros>\n");
        for (const QStringList& l : linhas) {
            s += QStringLiteral("  <registro>\n");
            for (int i = 0; i < campos.size(); ++i) {
                const QString n = NomeXml(campos.at(i));
                // The element is named after the field and the caption goes into an attribute,
                // where it keeps its spaces and signs. Passing the three texts in one arg call
                // matters: a "%1" inside a cell is not replaced again.
                s += QStringLiteral("    <%1 titulo=\"%2\">%3</%1>\n").arg(n, Html(captions.at(i)), Html(l.at(i)));
            }
            s += QStringLiteral("  </registro>\n");
        }
        s += QStringLiteral("</registros>\n");
        break;
    }
    case TnFormatoTexto::Txt: {
        // Each column is as wide as its longest text, heading included: "Nome" over "Ana" and
        // "Carlos" gives 6.
        std::vector<qsizetype> larguras;
        for (const QString& c : captions)
            larguras.push_back(c.size());
        for (const QStringList& l : linhas)
            for (int i = 0; i < l.size(); ++i)
                larguras[size_t(i)] = std::max(larguras[size_t(i)], l.at(i).size());
        auto linha = [&](const QStringList& l) {
            QStringList c;
            for (int i = 0; i < l.size(); ++i)
                c << l.at(i).leftJustified(larguras[size_t(i)]);
            s += c.join(QStringLiteral("  ")).trimmed() + u'\n';
        };
        linha(captions);
        for (const QStringList& l : linhas)
            linha(l);
        break;
    }
    }
    return s;
}

void ExportarTexto(TnGerentecxGrid& view, TnFormatoTexto formato, const QString& arquivo, QChar separador)
{
    const QByteArray dados = TextoExportacao(view, formato, separador).toUtf8();
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // open or a short write leaves an earlier file of that name as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
}

} // namespace Nutilgrid

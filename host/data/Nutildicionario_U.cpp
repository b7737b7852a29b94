// Dictionary entries (with the host's basic ones), their application to datasets and the
// placeholder substitution of texts.
#include "host/data/Nutildicionario_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"

#include <QHash>
#include <QReadWriteLock>

namespace {

struct Tabela
{
    QReadWriteLock trava;
    QHash<QString, TnDefinicaoCampo> entradas;
    QHash<QString, std::function<QString()>> variaveis;

    Tabela()
    {
        auto add = [&](TnDefinicaoCampo d) { entradas.insert(d.Nome.toUpper(), d); };
        TnDefinicaoCampo simNao;
        simNao.Nome = QStringLiteral("DICSIMNAO");
        simNao.Tipo = ftFixedChar;
        simNao.Tamanho = 1;
        simNao.Items = {QStringLiteral("Sim=1"), QStringLiteral("Não=0")};
        add(simNao);
        TnDefinicaoCampo selecionado = simNao;
        selecionado.Nome = QStringLiteral("DICSELECIONADO");
        selecionado.Caption = QStringLiteral("Selecionado");
        add(selecionado);
        TnDefinicaoCampo data;
        data.Nome = QStringLiteral("DICDATA");
        data.Tipo = ftDate;
        data.DisplayFormat = QStringLiteral("dd/mm/yyyy");
        data.EditMask = QStringLiteral("!99/99/0000;1;_");
        add(data);
        TnDefinicaoCampo mesAno;
        mesAno.Nome = QStringLiteral("DICDATAMESANO");
        mesAno.Tipo = ftString;
        mesAno.Tamanho = 7;
        mesAno.EditMask = QStringLiteral("!99/0000;1;_");
        add(mesAno);
        for (const char* nome : {"DICVALOR", "DICVALORCONTABIL"}) {
            TnDefinicaoCampo valor;
            valor.Nome = QString::fromLatin1(nome);
            valor.Tipo = ftFMTBcd;
            valor.Tamanho = 2;
            valor.Precisao = 18;
            valor.DisplayFormat = QStringLiteral("#,##0.00");
            valor.EditFormat = QStringLiteral("0.00");
            add(valor);
        }
        TnDefinicaoCampo percentual;
        percentual.Nome = QStringLiteral("DICPERCENTUAL4");
        percentual.Tipo = ftFMTBcd;
        percentual.Tamanho = 4;
        percentual.Precisao = 18;
        percentual.DisplayFormat = QStringLiteral("##0.0000");
        add(percentual);
        for (int digitos : {2, 4, 5}) {
            TnDefinicaoCampo inteiro;
            inteiro.Nome = QStringLiteral("DICINTEIRO%1").arg(digitos);
            inteiro.Tipo = digitos <= 4 ? ftSmallint : ftInteger;
            inteiro.DisplayWidth = digitos;
            inteiro.ValidChars = QStringLiteral("0123456789");
            add(inteiro);
        }
    }
};

Tabela& Global()
{
    static Tabela t;
    return t;
}

} // namespace

namespace Nutildicionario {

void Registrar(const TnDefinicaoCampo& definicao)
{
    if (definicao.Nome.trimmed().isEmpty())
        throw Exception(QStringLiteral("Entrada do dicionário sem nome."));
    QWriteLocker l(&Global().trava);
    Global().entradas.insert(definicao.Nome.trimmed().toUpper(), definicao);
}

std::optional<TnDefinicaoCampo> Dicionario(const QString& nome)
{
    QReadLocker l(&Global().trava);
    auto it = Global().entradas.constFind(nome.trimmed().toUpper());
    if (it == Global().entradas.constEnd())
        return std::nullopt;
    return *it;
}

TnDefinicaoCampo PegarDefinicao(const QString& nome)
{
    auto d = Dicionario(nome);
    if (!d)
        throw Exception(QStringLiteral("Definição %1 não encontrada no dicionário de dados.").arg(nome));
    return *d;
}

QStringList Nomes()
{
    QReadLocker l(&Global().trava);
    QStringList r = Global().entradas.keys();
    r.sort();
    return r;
}

void AplicarDefinicao(TField& f, const TnDefinicaoCampo& d)
{
    auto copia = [](QString& destino, const QString& origem) {
        if (!origem.isEmpty())
            destino = origem;
    };
    copia(f.DisplayLabel, d.Caption);
    copia(f.Hint, d.Hint);
    copia(f.DisplayFormat, d.DisplayFormat);
    copia(f.EditFormat, d.EditFormat);
    copia(f.EditMask, d.EditMask);
    copia(f.ValidChars, d.ValidChars);
    copia(f.AutoIncrementar, d.AutoIncrementar);
    if (!d.Items.isEmpty())
        f.Items = d.Items;
    if (!d.Lookup.Vazio())
        f.LookupCadastro = d.Lookup;
    if (d.DisplayWidth > 0)
        f.DisplayWidth = d.DisplayWidth;
}

void AplicarDicionario(TnClientDataSet& ds)
{
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField& f = *ds.Fields(i);
        const auto d = Dicionario(f.Dicionario.isEmpty() ? f.FieldName() : f.Dicionario);
        if (d)
            AplicarDefinicao(f, *d);
    }
    if (ds.FieldCount() == 0)
        for (TFieldDef& def : ds.FieldDefs()) {
            const auto d = Dicionario(def.Name);
            if (d && d->Tamanho > 0 && (def.DataType == ftString || def.DataType == ftFixedChar))
                def.Size = d->Tamanho;
        }
}

void AddFieldLookup(TnClientDataSet& ds, const TnResolverLookup& resolver)
{
    const int n = ds.FieldCount();
    for (int i = 0; i < n; ++i) {
        TField& f = *ds.Fields(i);
        const TLookupCadastro& l = f.LookupCadastro;
        if (l.Vazio() || l.ResultField.isEmpty() || f.FieldKind() != fkData)
            continue;
        const QString nome = f.FieldName() + u'_' + l.ResultField;
        if (ds.FindField(nome))
            continue;
        TnClientDataSet* alvo = resolver ? resolver(l) : nullptr;
        if (!alvo)
            continue;
        const TField* resultado = alvo->FindField(l.ResultField);
        TField* novo = ds.AddLookupField(nome, resultado ? resultado->DataType() : ftString, alvo,
                                         l.KeyFields.isEmpty() ? f.FieldName() : l.KeyFields,
                                         l.LookupKeyFields.isEmpty() ? f.FieldName() : l.LookupKeyFields,
                                         l.ResultField, resultado ? resultado->Size() : 0);
        if (resultado)
            novo->DisplayLabel = resultado->Caption();
    }
}

void RegistrarVariavel(const QString& nome, std::function<QString()> valor)
{
    QWriteLocker l(&Global().trava);
    Global().variaveis.insert(nome.trimmed().toUpper(), std::move(valor));
}

QString SubstituirDic(const QString& texto, const QVariantMap& valores, const QDate& data)
{
    if (!texto.contains(u'%'))
        return texto;
    const QDate d = data.isValid() ? data : QDate::currentDate();
    QString r;
    int i = 0;
    while (i < texto.size()) {
        const int ini = texto.indexOf(u'%', i);
        const int fim = ini < 0 ? -1 : texto.indexOf(u'%', ini + 1);
        if (ini < 0 || fim < 0) {
            r += texto.mid(i);
            break;
        }
        r += texto.mid(i, ini - i);
        const QString nome = texto.mid(ini + 1, fim - ini - 1);
        const QString chave = nome.trimmed().toUpper();
        std::optional<QString> valor;
        for (auto it = valores.cbegin(); it != valores.cend() && !valor; ++it)
            if (it.key().compare(chave, Qt::CaseInsensitive) == 0)
                valor = it.value().toString();
        if (!valor) {
            std::function<QString()> f;
            {
                QReadLocker l(&Global().trava);
                f = Global().variaveis.value(chave);
            }
            if (f)
                valor = f();
        }
        if (!valor) {
            if (chave == "DATA")
                valor = d.toString(QStringLiteral("dd/MM/yyyy"));
            else if (chave == "DIA")
                valor = d.toString(QStringLiteral("dd"));
            else if (chave == "MES")
                valor = d.toString(QStringLiteral("MM"));
            else if (chave == "MESEXTENSO")
                valor = MesExtenso(d);
            else if (chave == "ANO")
                valor = d.toString(QStringLiteral("yyyy"));
            else if (chave == "MESANO")
                valor = d.toString(QStringLiteral("MM/yyyy"));
        }
        if (valor) {
            r += *valor;
            i = fim + 1;
        } else {
            r += u'%';
            i = ini + 1;   // not a placeholder: the second "%" may open one
        }
    }
    return r;
}

} // namespace Nutildicionario

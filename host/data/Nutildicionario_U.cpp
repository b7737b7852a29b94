// Dictionary entries (with the host's basic ones), their application to datasets and the
// placeholder substitution of texts.
#include "host/data/Nutildicionario_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/NGoogleIdioma_U.h"
#include "host/core/Nutil_U.h"

#include <QHash>
#include <QReadWriteLock>

namespace {

// Keeps one process-wide table of field definitions, text variables and names met without a
// caption, and serves captions, dataset settings and text substitution from it. The table is built
// with its basic entries at the first call of Global(), and one read/write lock guards all three
// containers. Names are trimmed and upper-cased on the way in and on lookup, so callers may write
// them in either case. Lookups hand out copies, so datasets are changed, messages logged and
// variable functions called with the lock released.
struct Tabela
{
    // Not recursive: code that holds it must not call another function here that takes it, or the
    // thread can block itself.
    QReadWriteLock trava;
    QHash<QString, TnDefinicaoCampo> entradas;
    QHash<QString, std::function<QString()>> variaveis;
    // A list rather than a set, to keep the order in which names were met; AvisarSemCaption keeps
    // duplicates out.
    QStringList semCaption;

    // Runs inside the initialization of the static in Global(), so nothing called from here may
    // reach Global() again. Keys are inserted as written below, without upper-casing, so a literal
    // with lower case letters or outer spaces could never be found.
    Tabela()
    {
        struct Basica
        {
            const char* nome;
            TFieldType tipo;
            int tamanho;
            const char* caption;
            const char* formato;
            const char* mascara;
            QStringList items;
            int largura;
        };
        const QStringList simNao = {QStringLiteral("Sim=1"), QStringLiteral("Não=0")};
        const Basica basicas[] = {
            {"DICSIMNAO", ftFixedChar, 1, "", "", "", simNao, 0},
            {"DICSELECIONADO", ftFixedChar, 1, "Selecionado", "", "", simNao, 0},
            {"DICDATA", ftDate, 0, "", "dd/mm/yyyy", "!99/99/0000;1;_", {}, 0},
            {"DICDATAMESANO", ftString, 7, "", "", "!99/0000;1;_", {}, 0},
            {"DICVALOR", ftFMTBcd, 2, "", "#,##0.00", "", {}, 0},
            {"DICVALORCONTABIL", ftFMTBcd, 2, "", "#,##0.00", "", {}, 0},
            {"DICPERCENTUAL4", ftFMTBcd, 4, "", "##0.0000", "", {}, 0},
            {"DICINTEIRO2", ftSmallint, 0, "", "", "", {}, 2},
            {"DICINTEIRO4", ftSmallint, 0, "", "", "", {}, 4},
            {"DICINTEIRO5", ftInteger, 0, "", "", "", {}, 5},
            {"DICIDIOMAGOOGLE", ftString, 5, "", "", "", Nutil::ItensIdiomaGoogle(), 0},
        };
        // Only the caption is read as UTF-8; name, format and mask are read as Latin-1, so an
        // accent belongs in the caption column or in the items.
        for (const Basica& b : basicas) {
            TnDefinicaoCampo d;
            d.Nome = QString::fromLatin1(b.nome);
            d.Tipo = b.tipo;
            d.Tamanho = b.tamanho;
            // For decimals the size column is the scale: DICVALOR ends up with precision 18 and 2
            // decimals, DICPERCENTUAL4 with 18 and 4.
            d.Precisao = b.tipo == ftFMTBcd ? 18 : 0;
            d.Caption = QString::fromUtf8(b.caption);
            d.DisplayFormat = QString::fromLatin1(b.formato);
            d.EditMask = QString::fromLatin1(b.mascara);
            d.Items = b.items;
            d.DisplayWidth = b.largura;
            // Only the small integer entries have a width, so it also marks the fields that take
            // digits alone: DICINTEIRO4 gets width 4 and a character list without a minus sign.
            if (b.largura > 0)
                d.ValidChars = QStringLiteral("0123456789");
            entradas.insert(d.Nome, d);
        }
        // key and audit columns that many tables share and registers leave unlabelled
        const std::pair<const char*, const char*> captions[] = {
            {"CODIGOEMPRESA", "Empresa"},
            {"CODIGOESTAB", "Filial"},
            {"CODIGOESTABORI", "Filial de Origem"},
            {"CHAVELCTOCTB", "Chave"},
            {"CHAVELCTOGER", "Chave"},
            {"CODIGOLOTECTB", "Lote"},
            {"CODIGOORIGLCTOCTB", "Origem"},
            {"CODIGOUSUARIO", "Usuário"},
            {"DATAHORALCTOCTB", "Data/Hora"},
            {"DATAHORA", "Data/Hora"},
            {"DATALCTOCTB", "Data"},
            {"ORIGEMDADO", "Origem do Dado"},
            {"CHAVEORIGEM", "Chave de Origem"},
            {"TRANSCTB", "Transação"},
            {"CONTACTB", "Conta"},
            {"CODIGOHISTCTB", "Histórico"},
            {"CODIGOCENTROCUSTO", "Centro de Custo"},
            {"CODIGOMOEDA", "Moeda"},
            {"CODIGOPADRAO", "Plano Padrão"},
            {"CONTADRE", "Conta da DRE"},
            {"LCTOCONCILDEB", "Conciliado a Débito"},
            {"LCTOCONCILCRED", "Conciliado a Crédito"},
            // columns of the balance results
            {"CLASSIFCONTA", "Classificação"},
            {"DESCRCONTA", "Descrição"},
            {"APELIDOCONTA", "Apelido"},
            {"TIPOCONTA", "Tipo"},
            {"DATASALDO", "Data"},
            {"SALDOANTERIOR", "Saldo Anterior"},
            {"DEBITO", "Débito"},
            {"CREDITO", "Crédito"},
            {"MOVIMENTO", "Movimento"},
            {"SALDOATUAL", "Saldo Atual"},
            {"SEMSALDOMOV", "Sem Saldo e Movimento"},
            {"SINTFILIAL", "Sintética da Filial"},
            {"TIPOCONTACALC", "Conta Calculada"},
            // parameters and columns of the statement and managerial results
            {"CODIGOIDIOMA", "Idioma"},
            {"CODIGOESTABINCLUSION", "Filiais"},
            {"CODIGOPLANOREFER", "Plano Referencial"},
            {"CODIGODRE", "Demonstração"},
            {"TIPOCLASSIFDRE", "Tipo Classificação"},
            {"CLASSIFCONTADRE", "Classificação"},
            {"TIPOCONTADRE", "Tipo"},
            {"FORMULACONTADRE", "Fórmula"},
            {"ORIGEMCONTA", "Origem da Conta"},
            {"LINHAEMBRANCO", "Linha em Branco"},
            {"DESCRCONTADRE", "Descrição"},
            {"IMPRIMIRCONTADRE", "Imprimir"},
            {"CALCULARCONTADRE", "Calcular"},
            {"IMPCONTADREREGIME", "Imprimir pelo Regime"},
            {"TIPOSALDOCONTACTB", "Tipo de Saldo"},
            {"NATUREZACONTADRE", "Natureza"},
            {"CONTASPEDSUBTOTAL", "Subtotal SPED"},
            {"CLASSIFDESCRICAO", "Classificação / Descrição"},
            {"NIVEL", "Nível"},
            {"NIVELCONTASUPERIOR", "Nível da Conta Superior"},
            {"CLASSIFCONTAPAI", "Classificação da Conta Superior"},
            {"DESCRICAOAGRUPADOR", "Agrupador"},
            {"ID", "Ordem"},
            {"CODIGOCONTA", "Conta"},
            {"CLASSIFREFER", "Classificação Referencial"},
            {"SEMSALDO", "Sem Saldo"},
        };
        // These entries carry a caption and nothing else. Type, size and formats keep their
        // defaults, so applying one changes the label of a field and leaves its other settings.
        for (const auto& [nome, caption] : captions) {
            TnDefinicaoCampo d;
            d.Nome = QString::fromLatin1(nome);
            d.Caption = QString::fromUtf8(caption);
            entradas.insert(d.Nome, d);
        }
    }
};

Tabela& Global()
{
    // Built on first use, so code that runs during static initialization can already register
    // entries; C++ makes other threads wait until the construction is done.
    static Tabela t;
    return t;
}

} // namespace

namespace Nutildicionario {

// Replaces the whole entry, without merging: registering CODIGOEMPRESA with just a hint drops its
// basic caption "Empresa".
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
    // Copied while the read lock is held, so the caller's entry stays valid when another thread
    // replaces the one in the table.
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
    // The hash gives its keys in no fixed order; sorting makes the list the same on every call.
    r.sort();
    return r;
}

QString CaptionDicionario(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return QString();
    QReadLocker l(&Global().trava);
    // An unknown name yields a default entry, hence an empty caption; callers cannot tell it from
    // an entry without caption, and both make them try the next source.
    return Global().entradas.value(nome.trimmed().toUpper()).Caption;
}

namespace {

// A name shown for want of a caption, logged once.
void AvisarSemCaption(const QString& nome, const char* texto)
{
    bool novo = false;
    {
        // The test and the insertion share one write lock; with a read lock for the test, two
        // threads could both find the name new and log it twice.
        QWriteLocker l(&Global().trava);
        if (!Global().semCaption.contains(nome)) {
            Global().semCaption << nome;
            novo = true;
        }
    }
    // Logged after the lock is released, so a slow or re-entrant log does not hold up the
    // dictionary.
    if (novo)
        Nutil::LogAviso(QString::fromUtf8(texto).arg(nome));
}

} // namespace

QString CaptionCampo(const TField& campo, bool avisar)
{
    if (!campo.DisplayLabel.isEmpty())
        return campo.DisplayLabel;
    QString c = CaptionDicionario(campo.Dicionario);
    // Also reached when the named entry exists but has no caption: a field CODIGOEMPRESA with
    // Dicionario "DICSIMNAO" still reads "Empresa".
    if (c.isEmpty())
        c = CaptionDicionario(campo.FieldName());
    if (!c.isEmpty())
        return c;
    if (avisar)
        AvisarSemCaption(campo.FieldName(), "Campo sem título: %1");
    return campo.FieldName();
}

QString CaptionParametro(const QString& caption, const QString& dicionario, const QString& alias, bool avisar)
{
    if (!caption.isEmpty())
        return caption;
    QString c = CaptionDicionario(dicionario);
    // The capital after the "p" tells a prefix from an ordinary word: "pCodigoEstab" is looked up
    // as "CodigoEstab" and gives "Filial", while "periodo" is not cut. The size test protects the
    // access to the second character.
    if (c.isEmpty() && alias.size() > 1 && alias.at(0).toLower() == u'p' && alias.at(1).isUpper())
        c = CaptionDicionario(alias.mid(1));
    if (!c.isEmpty())
        return c;
    if (avisar)
        AvisarSemCaption(alias, "Parâmetro sem título: %1");
    return alias;
}

QStringList CamposSemCaption()
{
    QReadLocker l(&Global().trava);
    return Global().semCaption;
}

// Names cleared here count as new again, so the next one shown without caption is logged once
// more.
void LimparCamposSemCaption()
{
    QWriteLocker l(&Global().trava);
    Global().semCaption.clear();
}

// Non-empty members overwrite what the field already has, including a label set earlier, and an
// entry cannot blank a setting. Type, size and precision of the entry are not applied to the
// field.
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
        // One name is tried, unlike in CaptionCampo: when the Dicionario property names an entry
        // that does not exist, the field's own name is not looked up.
        const auto d = Dicionario(f.Dicionario.isEmpty() ? f.FieldName() : f.Dicionario);
        if (d)
            AplicarDefinicao(f, *d);
    }
    // Without fields the definitions get their size here. Only text types take it, because for
    // decimals the same member means the scale.
    if (ds.FieldCount() == 0)
        for (TFieldDef& def : ds.FieldDefs()) {
            const auto d = Dicionario(def.Name);
            if (d && d->Tamanho > 0 && (def.DataType == ftString || def.DataType == ftFixedChar))
                def.Size = d->Tamanho;
        }
}

void AddFieldLookup(TnClientDataSet& ds, const TnResolverLookup& resolver)
{
    // Counted before the loop, which itself adds fields to the dataset.
    const int n = ds.FieldCount();
    for (int i = 0; i < n; ++i) {
        TField& f = *ds.Fields(i);
        const TLookupCadastro& l = f.LookupCadastro;
        if (l.Vazio() || l.ResultField.isEmpty() || f.FieldKind() != fkData)
            continue;
        const QString nome = f.FieldName() + u'_' + l.ResultField;
        // Makes a second call harmless: CODIGOEMPRESA with result field NOME gives
        // CODIGOEMPRESA_NOME, and once that exists the field is skipped before the resolver is
        // asked.
        if (ds.FindField(nome))
            continue;
        TnClientDataSet* alvo = resolver ? resolver(l) : nullptr;
        if (!alvo)
            continue;
        const TField* resultado = alvo->FindField(l.ResultField);
        // Missing key names on either side default to the field's own name. If the target has no
        // such result field, the lookup is still added, as text of size 0 and without a label from
        // the target.
        TField* novo = ds.AddLookupField(nome, resultado ? resultado->DataType() : ftString, alvo,
                                         l.KeyFields.isEmpty() ? f.FieldName() : l.KeyFields,
                                         l.LookupKeyFields.isEmpty() ? f.FieldName() : l.LookupKeyFields,
                                         l.ResultField, resultado ? resultado->Size() : 0);
        if (resultado)
            novo->DisplayLabel = resultado->Caption();
    }
}

// The function is kept and called again for each placeholder that needs it, in the thread that
// runs SubstituirDic. Registering the same name replaces it.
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
        // No complete pair of "%" is left, so the rest is copied unchanged, including a lone "%".
        if (ini < 0 || fim < 0) {
            r += texto.mid(i);
            break;
        }
        r += texto.mid(i, ini - i);
        const QString nome = texto.mid(ini + 1, fim - ini - 1);
        const QString chave = nome.trimmed().toUpper();
        std::optional<QString> valor;
        // The map orders its keys by case, so a direct lookup could miss "Ano" for "ANO"; all keys
        // are compared until one matches. An empty value also counts as found and removes the
        // placeholder.
        for (auto it = valores.cbegin(); it != valores.cend() && !valor; ++it)
            if (it.key().compare(chave, Qt::CaseInsensitive) == 0)
                valor = it.value().toString();
        if (!valor) {
            // Copied under the lock and called after its release, so a variable may itself use the
            // dictionary or register another variable.
            std::function<QString()> f;
            {
                QReadLocker l(&Global().trava);
                f = Global().variaveis.value(chave);
            }
            if (f)
                valor = f();
        }
        // Built-ins come last, so a given value or a registered variable named DATA takes their
        // place.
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
            // The inserted text is not scanned again: a "%" inside a value stays as it is.
            r += *valor;
            i = fim + 1;
        } else {
            // In "100% de %ANO%" the first pair encloses " de ", which is unknown: one "%" is
            // written and the scan goes on at position 4, where it then finds %ANO%.
            r += u'%';
            i = ini + 1;   // not a placeholder: the second "%" may open one
        }
    }
    return r;
}

// Names come back as written, neither trimmed nor upper-cased. "[A] x [B" gives "A", "[]" gives an
// empty name, and "[A[B]" gives "A[B", since an inner "[" is not treated as a new start.
QStringList ExtrairVariaveis(const QString& texto)
{
    QStringList r;
    int pos = 0;
    while (true) {
        const int ini = texto.indexOf(u'[', pos);
        if (ini < 0)
            break;
        const int fim = texto.indexOf(u']', ini + 1);
        if (fim < 0)
            break;
        r << texto.mid(ini + 1, fim - ini - 1);
        pos = fim + 1;
    }
    return r;
}

} // namespace Nutildicionario
